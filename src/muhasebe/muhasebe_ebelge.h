// The e-documents tab of the accounting page: the period's e-Fatura, e-Arşiv
// and e-Adisyon documents with their state at the integrator, the sales of
// the last three days without a document (each cut through the invoice
// window), and per document its PDF, an immediate sending of a queued one and
// a cancellation after a question. The documents stand in one model and one
// view (no widget per row): a period of thousands redraws at once.
#pragma once
#include <QAbstractTableModel>
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "tema/tema.h"

class QVBoxLayout;

namespace muhasebe_ebelge {

// "e-Fatura", "e-Arşiv", "e-Adisyon"; any other kind as it is.
QString turAdi(const QString &tur);
struct Rozet {
  QString metin;
  tema::Rol zemin, yazi;
};
// The state badge of a "durum".
Rozet durumRozeti(const QString &durum);
// Whether the document offers "İptal": not cancelled or rejected, no pending
// cancellation, and no e-Fatura that was sent or approved.
bool iptalEdilir(const muhasebe_arka::EBelge &belge);
// Its number, or "#" and the id when it has none.
QString belgeNo(const muhasebe_arka::EBelge &belge);
// "e-Arşiv EA2026… iptal edilsin mi?"
QString iptalSorusu(const muhasebe_arka::EBelge &belge);
// The buyer: a company's "unvan (vkn)", a person's "ad" or "Nihai tüketici".
QString alici(const muhasebe_arka::EBelge &belge);
// The id's text (a number as it prints).
QString kimlik(const muhasebe_arka::EBelge &belge);

// The actions of a row, in the order drawn.
inline const QString pdfEylemi = QStringLiteral("PDF");
inline const QString gonderEylemi = QStringLiteral("Şimdi gönder");
inline const QString iptalEylemi = QStringLiteral("İptal");

class BelgeModeli : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Rol { EylemRolu = Qt::UserRole + 1, MesgulRolu, IptalEdiliyorRolu, HataRolu };
  using QAbstractTableModel::QAbstractTableModel;
  // The documents and the connection flag.
  void ayarla(const QList<muhasebe_arka::EBelge> &belgeler, bool bagli);
  // The ids whose sending or cancelling runs (their links are off).
  void mesgulAyarla(const QSet<QString> &gonderilen, const QSet<QString> &iptalEdilen);
  int rowCount(const QModelIndex &ust = {}) const override;
  int columnCount(const QModelIndex &ust = {}) const override;
  QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
  const muhasebe_arka::EBelge &belge(int satir) const { return belgeler_.at(satir); }
  QStringList eylemler(int satir) const;

 private:
  QList<muhasebe_arka::EBelge> belgeler_;
  bool bagli_ = false;
  QSet<QString> gonderilen_, iptalEdilen_;
};

class BelgeCizici : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  bool editorEvent(QEvent *olay, QAbstractItemModel *m, const QStyleOptionViewItem &o,
                   const QModelIndex &i) override;
  // Where each action link of a cell is drawn.
  static QList<QPair<QString, QRect>> eylemAlanlari(const QRect &hucre, const QStringList &eylemler,
                                                    const QFont &yazi);

 Q_SIGNALS:
  void eylemIstendi(int satir, const QString &eylem);
};

class BelgeTablosu : public QTableView {
  Q_OBJECT
 public:
  explicit BelgeTablosu(QWidget *ust = nullptr);
  // The rectangle of a row's action link in the viewport; empty when absent.
  QRect eylemAlani(int satir, const QString &eylem) const;

 protected:
  void resizeEvent(QResizeEvent *olay) override;
};

}  // namespace muhasebe_ebelge

class EBelgeler : public QWidget {
  Q_OBJECT
 public:
  EBelgeler(QString kod, QString ilk, QString son, QWidget *ust = nullptr);

  QCoro::Task<> yenile();
  QCoro::Task<> gonder(muhasebe_arka::EBelge belge);
  QCoro::Task<> pdf(muhasebe_arka::EBelge belge);
  QCoro::Task<> iptalEt(muhasebe_arka::EBelge belge);
  // Applies an answer as a read does (tests, figures).
  void veriAyarla(muhasebe_arka::EBelgeVerisi veri);

  // Tests.
  const std::optional<muhasebe_arka::EBelgeVerisi> &veri() const { return veri_; }
  QString mesaj() const { return mesaj_; }
  muhasebe_ebelge::BelgeModeli *model() const { return model_; }
  muhasebe_ebelge::BelgeTablosu *tablo() const { return tablo_; }
  bool gonderiliyor(const QString &id) const { return gonderilen_.contains(id); }
  bool iptalEdiliyor(const QString &id) const { return iptalEdilen_.contains(id); }

 private:
  void ciz();
  void eylem(int satir, const QString &ad);
  void mesgulGuncelle();

  QString kod_, ilk_, son_;
  std::optional<muhasebe_arka::EBelgeVerisi> veri_;
  QString mesaj_;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  QSet<QString> gonderilen_, iptalEdilen_;
  QVBoxLayout *ust_ = nullptr;
  QWidget *tabloKutusu_ = nullptr;
  QWidget *bosSatir_ = nullptr;
  muhasebe_ebelge::BelgeModeli *model_ = nullptr;
  muhasebe_ebelge::BelgeTablosu *tablo_ = nullptr;
};
