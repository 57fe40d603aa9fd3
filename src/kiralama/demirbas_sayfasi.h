// The page of a register of fixed assets, the machines page and the vehicles
// page alike: the list of the business's assets, the asset form open (a new
// one or one saved), the record history open under one card, the monthly
// report, the error and success strips, and the backend calls between them.
// A page gives its kind (the backend's reads and deletions, its wording of a
// failure) and draws its own cards, forms and report.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace bilesenler {
struct Yazim;
}
namespace stok_ortak {
class MesajSeridi;
}

class DemirbasSayfasi : public QWidget {
  Q_OBJECT
 public:
  // What the kind of asset gives the page: the backend's calls over the
  // business `kod` and the wording of a failure.
  struct Tur {
    std::function<QCoro::Task<Json>(QString kod)> liste;
    std::function<QCoro::Task<Json>(QString kod, qint64 id)> sil;
    std::function<QCoro::Task<Json>(QString kod, qint64 varlik)> kayitlar;
    std::function<QCoro::Task<Json>(QString kod, qint64 kayit)> kayitSil;
    std::function<QCoro::Task<Json>(QString kod, QString ay)> rapor;
    QString (*hataYazisi)(std::exception_ptr) = nullptr;
  };

  // ---- operations
  // Reads the list; on success the page is drawn. Until a list has come the
  // page shows the read state ("Yükleniyor…", or the failure with "Yeniden
  // dene"); a failed re-read keeps the list shown and says why in the error
  // strip.
  QCoro::Task<> yukle();
  void formuKapat();
  // Deletes the asset open in the form: on success the form closes (its
  // fields kept), the page is drawn and its list read again.
  QCoro::Task<> sil();
  // Opens the record history of `varlik` under its card, or closes it when
  // it is the one open.
  QCoro::Task<> kayitlariAc(Json varlik);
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
  const Json &gecmis() const { return gecmis_; }
  const std::optional<Json> &rapor() const { return rapor_; }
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
  QCoro::Task<std::optional<Json>> cagir(QCoro::Task<Json> is, bool DemirbasSayfasi::*mesgul = nullptr);
  // A read of a list: on success its objects go into `hedef` (a member of
  // the page), the page is drawn and the answer is true.
  QCoro::Task<bool> listeOku(QCoro::Task<Json> is, std::optional<Json> *hedef);
  // The save of the asset open in the form: on success the form closes (its
  // fields kept), `bilgi` goes into the success strip, the page is drawn and
  // its list read again.
  QCoro::Task<> formdakiniKaydet(QCoro::Task<Json> is, QString bilgi);

  Isletme isletme_;
  Tur tur_;
  std::optional<Json> liste_;
  QString listeHatasi_;  // the failure of the first read, shown by the read state
  std::optional<qint64> formId_;
  QList<QPair<QString, QLineEdit *>> formMetin_;
  QList<QPair<QString, QLineEdit *>> kayitMetin_;
  bool kaydediliyor_ = false;       // the asset form's save runs
  bool kayitKaydediliyor_ = false;  // the record form's save runs
  std::optional<qint64> gecmisId_;
  Json gecmis_ = Json::array();
  std::optional<Json> rapor_;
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

 private:
  friend struct bilesenler::Yazim;
};
