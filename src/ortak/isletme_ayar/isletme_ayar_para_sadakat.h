// The loyalty programme (off, a stamp card or points) and the discount
// coupons of the business on the settings page. The backend computes every
// discount; the box only edits what it stores.
#pragma once
#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "ortak/isletme_ayar/isletme_ayar_liste.h"
#include "platform/json.h"

class QVBoxLayout;

namespace isletme_ayar_sadakat {

// A value for a field: a whole number as such (10.0 gives "10"), another
// number with a point, null as the empty text, anything else as its text.
QString metin(const Json &deger);
// A typed number with "," read as "."; NaN when it does not read.
double sayi(const QString &metin);
// The user text of a failure, without the area code of the backend.
QString hata(std::exception_ptr e);
// What the code field keeps of a typed text: Turkish upper case ("i" gives
// "İ"), no white space, at most 20 characters.
QString kuponKodu(const QString &yazilan);
// The conditions of a coupon joined with " · ": minimum, start, end and the
// per-person limit, each when it applies.
QString kosul(const Json &kupon);
// The "Kullanım" cell: uses, "/limit" when there is one, a blank.
QString kullanim(const Json &kupon);
// What the stamps field saves: a whole number of at least 2; 2 for what
// does not read as one.
int damgaSayisi(const QString &metin);

// The coupon being created or edited.
struct KuponFormu {
  std::optional<qint64> id;
  QString kod;
  QString tur = QStringLiteral("yuzde");
  QString deger;
  QString altSinir;
  std::optional<QDateTime> baslangic;
  std::optional<QDateTime> bitis;
  QString toplam;
  QString kisi;
  QStringList kanallar{QStringLiteral("site"), QStringLiteral("whatsapp"), QStringLiteral("kasa")};
  bool aktif = true;

  // The form of a listed coupon.
  static KuponFormu kupondan(const Json &kupon);
  // The arguments of "kupon_kaydet" after "f", in order.
  Json govde(const QString &firma) const;
};

}  // namespace isletme_ayar_sadakat

// The coupon table's lines: the head line (row 0), then one per coupon with
// its cells' texts made once when the list arrives.
class KuponModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Rol {
    KodRol = Qt::UserRole + 1,
    AktifRol,
    IndirimRol,
    KosulRol,  // "—" without conditions
    KanalRol,
    KullanimRol,
    ToplamRol,  // the discount given so far, "(150 TL)"
  };
  struct Satir {
    QString kod, indirim, kosul, kanal, kullanim, toplam;
    bool aktif = false;
    Json kayit;
  };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &ust = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  void degistir(const QList<Json> &kuponlar);
  // The coupon of a line (from 1).
  const Satir &satir(int i) const { return satirlar_[i - 1]; }
  int kuponSayisi() const { return int(satirlar_.size()); }

 private:
  QList<Satir> satirlar_;
};

// Paints the coupon table's lines in columns the list measures from all
// lines; a line's height follows its wrapped conditions and channels and is
// kept per text and width.
class KuponCizici : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  // The columns' left edges and widths for a line `genislik` wide.
  void sutunlariOlc(const KuponModeli &m, int genislik, const QFont &f);
  // Where "Düzenle" and "Sil" lie in a coupon line's rectangle.
  QRect duzenleAlani(const QRect &satir, const QFont &f) const;
  QRect silAlani(const QRect &satir, const QFont &f) const;

 private:
  int x_[6] = {}, en_[6] = {};
  mutable QHash<QString, int> yukseklikler_;
};

// The coupon table: as tall as its lines, at least 640 wide. A press on
// "Düzenle" or "Sil" hands the line's coupon on.
class KuponListesi : public TamBoyListe {
  Q_OBJECT
 public:
  // `cizici` outlives the list (the box keeps one for all its redraws, and
  // with it the measured heights).
  explicit KuponListesi(KuponCizici *cizici, QWidget *ust = nullptr);
  KuponCizici *cizici() const { return cizici_; }
  // The columns and the height after the lines changed.
  void yenile();
  std::function<void(const Json &)> duzenle;
  std::function<void(const Json &)> sil;

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void genislikDegisti() override;

 private:
  KuponCizici *cizici_ = nullptr;
};

class SadakatKuponKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit SadakatKuponKutusu(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return veri_.has_value(); }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  QString tur() const { return tur_; }
  std::optional<qint64> hediyeUrun() const { return hediyeUrun_; }
  QList<std::pair<QString, qint64>> urunler() const { return urunler_; }
  // The open coupon form (tests set its moments through it).
  isletme_ayar_sadakat::KuponFormu *form() { return form_ ? &*form_ : nullptr; }
  // Draws again from the state.
  void ciz();
  // The coupon table's lines (kept across redraws).
  KuponModeli *kuponModeli() const { return kuponModeli_; }
  KuponListesi *kuponListesi() const;

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _urunleriOku();
  QCoro::Task<> _ayarKaydet();
  QCoro::Task<> _kuponKaydet();
  QCoro::Task<> _kuponSil(Json kupon);
  QCoro::Task<> _anSec(bool baslangic);
  void _formAc(isletme_ayar_sadakat::KuponFormu f);
  QWidget *_ayarBolumu(QWidget *ust);
  QWidget *_kuponFormu(QWidget *ust);
  QWidget *_kuponTablosu(QWidget *ust);

  QString kod_;
  std::optional<Json> veri_;
  QString tur_ = QStringLiteral("kapali");
  QString hediyeTuru_ = QStringLiteral("urun");
  std::optional<qint64> hediyeUrun_;
  QString damga_;
  QString hediyeTutar_;
  QString puan_;
  QList<std::pair<QString, qint64>> urunler_;
  std::optional<isletme_ayar_sadakat::KuponFormu> form_;
  QString mesaj_;
  QString hata_;
  QWidget *govde_ = nullptr;
  KuponModeli *kuponModeli_ = nullptr;
  KuponCizici *kuponCizici_ = nullptr;
};
