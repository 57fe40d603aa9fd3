// The page of a register of fixed assets, the machines page and the vehicles
// page alike: the list of the business's assets, the asset form open (a new
// one or one saved), the record history open under one card, the monthly
// report, the error and success strips, and the backend calls between them:
// the reads wait through the kit's runner (bilesenler::Arkada), the writes
// through bilesenler::Yazim, and the asset's save, its deletion and a
// record's save take one path for both kinds. A page gives its kind (the
// backend's calls, its wording of a failure) and draws its own cards, forms
// and report.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "veri/isletme.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace stok_ortak {
class MesajSeridi;
}

class DemirbasSayfasi : public QWidget {
  Q_OBJECT
 public:
  // What the kind of asset gives the page: the backend's calls over the
  // business `kod` and the wording of a failure.
  struct Tur {
    std::function<QCoro::Task<>(QString kod, qint64 id)> sil;
    std::function<QCoro::Task<QList<kiralama_arka::DemirbasKaydi>>(QString kod, qint64 varlik)> kayitlar;
    std::function<QCoro::Task<>(QString kod, qint64 kayit)> kayitSil;
    std::function<QCoro::Task<QList<kiralama_arka::RaporSatiri>>(QString kod, QString ay)> rapor;
    QString (*hataYazisi)(std::exception_ptr) = nullptr;
  };

  // ---- operations
  // Reads the list; on success the page is drawn. Until a list has come the
  // page shows the read state ("Yükleniyor…", or the failure with "Yeniden
  // dene"); a failed re-read keeps the list shown and says why in the error
  // strip. Only the newest read counts.
  virtual QCoro::Task<> yukle() = 0;
  void formuKapat();
  // Deletes the asset open in the form: on success the form closes (its
  // fields kept), the page is drawn and its list read again.
  QCoro::Task<> sil();
  // Opens the record history of the asset `varlik` under its card, or
  // closes it when it is the one open.
  QCoro::Task<> kayitlariAc(qint64 varlik);
  // Reads the history of `varlik`; a failed read shows no records, without
  // a message, and the records of an asset whose history was closed or
  // replaced meanwhile are not shown under another one.
  QCoro::Task<> kayitlariOku(qint64 varlik);
  // Deletes the record `kayit` of `varlik`: on success the history and then
  // the list are read again.
  QCoro::Task<> kayitSil(qint64 kayit, qint64 varlik);
  // Reads the report of the month `ay` (the one chosen when none).
  QCoro::Task<> raporAl(std::optional<QString> ay = std::nullopt);
  void raporuKapat();

  // ---- what the page holds (tests)
  std::optional<qint64> formId() const { return formId_; }
  QLineEdit *alan(const QString &anahtar) const;
  QLineEdit *kayitAlani(const QString &anahtar) const;
  std::optional<qint64> gecmisId() const { return gecmisId_; }
  const QList<kiralama_arka::DemirbasKaydi> &gecmis() const { return gecmis_; }
  const std::optional<QList<kiralama_arka::RaporSatiri>> &rapor() const { return rapor_; }
  QString raporAyi() const { return raporAy_; }
  QString hataMetni() const { return hata_; }
  QString bilgiMetni() const { return bilgi_; }
  QWidget *govde() const { return govde_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QPushButton *kayitKaydetDugmesi() const { return kayitKaydet_; }
  int yuklemeSayisi() const { return yuklenen_; }

 protected:
  DemirbasSayfasi(Isletme isletme, Tur tur, QWidget *ust);

  // The page draws itself whole again (the strips first, through
  // seritleriYaz).
  virtual void ciz() = 0;
  void seritleriYaz();
  // The list's read state, drawn in the list's place until a list has come.
  QWidget *okumaDurumu();
  // Before a redraw: the text fields of the forms leave the cards drawn
  // around them, so that they outlive them.
  void alanlariKurtar();

  // A call of the page: with `mesgul`, that flag is on while it runs; a
  // failure, in the kind's words, goes into the error strip; the answer
  // comes back only on success while the page lives. Make the call's task a
  // local first and move it in.
  template <typename T>
  QCoro::Task<std::optional<T>> cagir(QCoro::Task<T> is, bool DemirbasSayfasi::*mesgul = nullptr) {
    return bilesenler::Yazim::yap(QPointer<DemirbasSayfasi>(this), std::move(is), mesgul, tur_.hataYazisi);
  }
  QCoro::Task<bool> cagir(QCoro::Task<> is, bool DemirbasSayfasi::*mesgul = nullptr);
  // The page's list read (what yukle does): the list goes into `hedef` (a
  // member of the page) and the page is drawn.
  template <typename T>
  QCoro::Task<> listeyiOku(QCoro::Task<QList<T>> is, std::optional<QList<T>> *hedef);
  // A read of a table the page opens (the report, a comparison): on success
  // it goes into `hedef` and the page is drawn; a failure goes into the
  // error strip.
  template <typename T>
  QCoro::Task<> tabloOku(QCoro::Task<QList<T>> is, std::optional<QList<T>> *hedef);
  // The save of the asset open in the form with the values the form holds:
  // the choices of `secimAnahtarlari` from `secimler`, then the text fields.
  // On success the form closes (its fields kept), `bilgi` goes into the
  // success strip, the page is drawn and its list read again.
  QCoro::Task<> formdakiniKaydet(
      std::function<QCoro::Task<>(QString kod, qint64 id, kiralama_arka::Degerler v)> kaydet,
      QStringList secimAnahtarlari, QMap<QString, QString> secimler, QString bilgi);
  // The save of a record of the asset `varlik`: `is` gives the success
  // strip's text. On success the record form closes (kayitFormuKapandi),
  // the list and then the open history are read again.
  QCoro::Task<> kaydiKaydet(QCoro::Task<QString> is, qint64 varlik);
  virtual void kayitFormuKapandi() = 0;
  // The record form's values: its kind, its day (empty: today), then the
  // record fields of `anahtarlar`.
  kiralama_arka::Degerler kayitDegerleri(const QString &tur, const QString &tarih,
                                         const QStringList &anahtarlar) const;

  Isletme isletme_;
  Tur tur_;
  QString listeHatasi_;  // the failure of the first read, shown by the read state
  std::optional<qint64> formId_;
  QList<QPair<QString, QLineEdit *>> formMetin_;
  QList<QPair<QString, QLineEdit *>> kayitMetin_;
  bool kaydediliyor_ = false;       // the asset form's save runs
  bool kayitKaydediliyor_ = false;  // the record form's save runs
  std::optional<qint64> gecmisId_;
  QList<kiralama_arka::DemirbasKaydi> gecmis_;
  std::optional<QList<kiralama_arka::RaporSatiri>> rapor_;
  QString raporAy_;
  QString hata_;
  QString bilgi_;
  int yuklenen_ = 0;

  stok_ortak::MesajSeridi *hataSeridi_ = nullptr;
  stok_ortak::MesajSeridi *bilgiSeridi_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *govdeDuzeni_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QPushButton *kayitKaydet_ = nullptr;
  bilesenler::Arkada *okuma_ = nullptr;        // the list's reads
  bilesenler::Arkada *gecmisOkuma_ = nullptr;  // the history's reads

 private:
  friend struct bilesenler::Yazim;
};

template <typename T>
QCoro::Task<> DemirbasSayfasi::listeyiOku(QCoro::Task<QList<T>> is, std::optional<QList<T>> *hedef) {
  const bool ilk = !hedef->has_value();
  std::optional<QList<T>> c = co_await bilesenler::Arkada::bekle(
      QPointer<bilesenler::Arkada>(okuma_), std::move(is), [this, ilk](std::exception_ptr h) {
        (ilk ? listeHatasi_ : hata_) = tur_.hataYazisi(h);
        ciz();
      });
  if (!c) co_return;
  *hedef = std::move(*c);
  ++yuklenen_;
  ciz();
}

template <typename T>
QCoro::Task<> DemirbasSayfasi::tabloOku(QCoro::Task<QList<T>> is, std::optional<QList<T>> *hedef) {
  std::optional<QList<T>> c = co_await cagir(std::move(is));
  if (!c) co_return;
  *hedef = std::move(*c);
  ciz();
}
