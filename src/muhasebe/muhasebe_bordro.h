// Payroll periods and their payment: the calendar rules that cut a payment
// calendar into periods and date each period's pay day (calendar days only:
// a day key is that day at 12:00 UTC, no time zone enters), the period table
// of one worker kind with its documents and approvals, the self-employed
// invoice cells, and the tab "Hakediş ödemeleri" that shows one table per
// calendar that is set.
//
// `muhasebe::bordro` holds the period rules on `QDate` (calendar days only;
// `utc` is `muhasebe::takvim`'s roll-over); today is `simdi()` in UTC + 3 h, so
// the injectable clock and any computer zone give the Turkey day. A calendar
// "periyot" outside the five kinds takes the monthly rule for both the period
// and its pay day, so they agree. `DonemTablosu` numbers its reads and drops an
// answer for a period no longer shown, so an approval never meets another
// period's row; the invoice cells (`EsnafFaturaHucreleri`, keyed
// "tur|kisi|ilk") are kept across its redraws. A document to open is written
// only under `guvenliBelgeAdi` (last path part, letters, digits, ".", "-", "_",
// blanks; pdf, jpg, jpeg, png, webp only) into the run's private 0700 folder
// (`kurye_istihdam::ozelDizin`) and then opened; any other name opens nothing.
// A file over 3,145,728 bytes is refused before any call. `MaasBolumu` reads
// and saves through `veri/calisan_ucretleri` (the answer of "calisan_kaydet" is
// the list anew). The accounting documents (`muhasebe_ebelge`,
// `muhasebe_fatura_penceresi`, `kisi_faturalari`, `yeni_evraklar`,
// `kurye_alacaklari`) fill the slots "e-Belgeler", "Kurye alacakları" and the
// new-documents strip. `EBelgeler` (keyed "e" + both days) reads "e_belgelerim"
// (numbered reads, the newest counts) and shows the documents in one
// `QTableView` over `BelgeModeli`: cells are computed when drawn, the state
// badge, "iptal ediliyor", the error line and the action links ("PDF", "Şimdi
// gönder", "İptal") are painted by `BelgeCizici`, whose `eylemAlanlari` is also
// where a click is matched, so a period of thousands of documents costs one
// model reset. The cancel rule is `muhasebe_ebelge::iptalEdilir`; a cancel asks
// first, calls "e_belge_iptal" and, for a document that was neither a draft nor
// queued, the edge function "e-belge" with the query "gonder=1" (its failure
// ignored). A document whose sending or cancelling runs has that link off
// (drawn faint, clicks dropped). The PDF opens in `stok_web_kutusu::webKutusu`
// on the answer's "adres" or "html". The stand-in tells the two "e-belge"
// answers apart by `sorgu`. `stok_muhasebe_ek::faturaKes` opens accounting's
// own invoice window `muhasebe::FaturaPenceresi` (a press outside closes it);
// it shares with the register's window its work in `kasa_fatura::detail`
// (src/ortak): the connection check `bagliMi`, the buyer map `aliciHaritasi`,
// the cutting `belgeKes` (the draft `e_belge::taslakOlustur`, then the sending
// at once when connected) and the result sentence `sonucMetni`; only the
// drawing and the failure text (`stok_ortak::stokHata`) are its own.
// `KisiFaturalari` is one person's invoice box (also for the staff tab): files
// of at most `enBuyukFatura` (5,242,880) bytes as Base64, the record form with
// "Muhasebeye işle" off while its call runs (a double press recorded twice),
// the inline "Silinsin mi?". Viewing goes through
// `stok_muhasebe_ek::dosyaAcKaydet`: only pdf, jpg, jpeg, png and webp files
// are opened, written as time + "-" + the cleaned name into the private folder
// of the courier contract panel (`kurye_istihdam::ozelDizin`, 0700, with its
// `kabulEdilir` and `dosyaAc`); any other file can still be saved.
// `YeniEvraklar` keys its pills "kisiTur:kisi" and holds one box at a time.
// `KuryeAlacaklari` shows a failed read as the empty list and totals "kalan"
// per direction ("yon" other than "alacak"/"borc" counts in neither).
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace muhasebe::bordro {

using Aralik = QPair<QString, QString>;

// Today as the Turkey day (UTC + 3 hours) of the page's clock.
QString bugunTr();
// The day key of a date.
QString s(const QDate &gun);
// The day of a year, month and day with roll-over (month 13 is January of
// the next year, day 0 the last day of the month before).
QDate utc(int yil, int ay, int gun);
// The day key n days later (n may be negative).
QString ekle(const QString &gun, int n);
// Signed days from b to a.
int gunFarki(const QString &a, const QString &b);
// 1 Monday to 7 Sunday.
int haftaGunu(const QString &gun);
// "5 Oca", "14 Şub".
QString kisa(const QString &gun);
// The period (first day, last day) that holds the day.
Aralik donemHesap(const muhasebe_arka::DonemTakvimi &takvim, const QString &gun);
// The pay day of the period that ends on `son`.
QString odemeTarihi(const muhasebe_arka::DonemTakvimi &takvim, const QString &son);
// The period `adim` steps from the one of `bugun` (negative: earlier).
Aralik kaydir(const muhasebe_arka::DonemTakvimi &takvim, const QString &bugun, int adim);
// The calendar's chip text of the table header.
QString takvimMetni(const muhasebe_arka::DonemTakvimi &takvim);
// The weekday names, Monday first.
const QStringList &haftaGunleri();
// The approval question of a row's payment.
QString onayMetni(const muhasebe_arka::DonemKisisi &satir, const Aralik &aralik);
// The request amount: the typed amount, else the earnings unrounded.
double istekTutari(const QString &yazilan, const muhasebe_arka::DonemKisisi &satir);
// A file name from the backend made safe to write: the last path part, only
// letters, digits, ".", "-", "_" and blanks, no leading dots; "" when
// nothing is left or its extension is not one of pdf, jpg, jpeg, png, webp.
QString guvenliBelgeAdi(const QString &ad);
// The invoice state of a record: "istenmedi", "odendi", "onaylandi",
// "yuklendi", "istendi" (tested in that order).
QString faturaDurumu(const muhasebe_arka::DonemBelgesi &belge);

}  // namespace muhasebe::bordro

namespace muhasebe {

class EsnafFaturaHucreleri;

// The period table of one worker kind ("sigortali" or "esnaf").
class DonemTablosu : public QWidget {
  Q_OBJECT
 public:
  DonemTablosu(QString kod, QString tur, muhasebe_arka::DonemTakvimi takvim,
               std::function<void()> takvimDegistir, QWidget *ust = nullptr);

  bordro::Aralik aralik() const;
  QString odemeGunu() const;
  bool faturaAkisi(const muhasebe_arka::DonemKisisi &satir) const;
  QCoro::Task<> oku();
  QCoro::Task<> onayla(muhasebe_arka::DonemKisisi satir);
  // Adds a document; the chooser "belgeSec" when no path is given.
  QCoro::Task<> belgeEkle(muhasebe_arka::DonemKisisi satir, std::optional<QString> yol = std::nullopt);
  QCoro::Task<> belgeAc(muhasebe_arka::DonemKisisi satir);
  void adim(int fark);

  // Tests.
  int ofset() const { return ofset_; }
  const std::optional<QList<muhasebe_arka::DonemKisisi>> &satirlar() const { return satirlar_; }
  QString hata() const { return hata_; }
  QString mesgulKisi() const { return mesgul_; }
  QStringList basMetinleri() const;
  QStringList satirMetni(int i) const;
  QPushButton *satirDugmesi(int i, const QString &ad) const;
  EsnafFaturaHucreleri *faturaHucreleri(int i) const;
  QPushButton *dugme(const QString &ad) const;

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  // The parts of the drawing: the header with the period and its pay day,
  // the table card, one person's row, and a row's cells.
  QWidget *baslikYap(const bordro::Aralik &a, const QString &odeme, int kalan);
  QWidget *tabloYap(const bordro::Aralik &a, const QString &odeme, int kalan,
                    QHash<QString, QPointer<EsnafFaturaHucreleri>> &kalanHucreler);
  QWidget *satirYap(const muhasebe_arka::DonemKisisi &r, int sira, const bordro::Aralik &a,
                    const QString &odeme, int kalan, QWidget *kart,
                    QHash<QString, QPointer<EsnafFaturaHucreleri>> &kalanHucreler);
  // The invoice cells of the row's person and period: those kept, given the
  // newer row, or new ones.
  EsnafFaturaHucreleri *faturaHucreleriniAl(const QString &anahtar, const muhasebe_arka::DonemKisisi &r,
                                            bool buMesgul, const bordro::Aralik &a, const QString &odeme,
                                            QWidget *satir);
  QWidget *belgeHucresi(const muhasebe_arka::DonemKisisi &r, bool belgeVar, bool onayli, bool buMesgul,
                        int kalan);
  QWidget *onayHucresi(const muhasebe_arka::DonemKisisi &r, bool belgeVar, bool onayli, bool buMesgul);
  void mesgulAyarla(const QString &kisi);
  // A write about the person `kisi`: busy with that person, the write,
  // then the period read again; a failure becomes the error line.
  QCoro::Task<> kisiYaz(QString kisi, std::function<QCoro::Task<>()> yaz);
  QString kod_, tur_;
  muhasebe_arka::DonemTakvimi takvim_;
  std::function<void()> takvimDegistir_;
  int ofset_ = -1;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  std::optional<QList<muhasebe_arka::DonemKisisi>> satirlar_;
  QString hata_, mesgul_;
  QHash<QString, QPointer<EsnafFaturaHucreleri>> hucreler_;
  QVBoxLayout *duzen_ = nullptr;
};

// The invoice flow of one self-employed person and period: the "Fatura" and
// "Ödeme" cells of its row.
class EsnafFaturaHucreleri : public QWidget {
  Q_OBJECT
 public:
  struct Baglam {
    QString kod;
    muhasebe_arka::DonemKisisi satir;
    QString ilk, son, odemeGunu;
    std::function<void(bool)> mesgulAyarla;
    std::function<void(QString)> hataAyarla;
    std::function<QCoro::Task<>()> oku;
    std::function<void()> belgeAc;
  };
  EsnafFaturaHucreleri(Baglam b, QWidget *ust = nullptr);
  // The table hands a newer row, the busy flag and the pay day.
  void guncelle(const muhasebe_arka::DonemKisisi &satir, bool mesgul, const QString &odemeGunu);

  // Runs a write of the invoice flow: busy meanwhile, the table read again
  // after it; false when it failed (the error line tells).
  QCoro::Task<bool> cagir(std::function<QCoro::Task<>()> yaz);
  QCoro::Task<> iste();
  void duzenle();
  QCoro::Task<> onayla();
  QCoro::Task<> geriCevir();
  QCoro::Task<> odendi();
  void odemeGunuAyarla(const QString &gun) {
    odemeGunu_ = gun;
    ciz();
  }

  // Tests.
  QString durum() const;
  bool duzenleniyor() const { return duzenleniyor_; }
  QString secilenGun() const { return odemeGunu_.value_or(b_.odemeGunu); }
  QLineEdit *alan(const QString &ad) const;
  QPushButton *dugme(const QString &ad) const;
  QStringList metinler() const;

 private:
  void ciz();
  // The parts of the drawing: a text field kept in `metin`, the request
  // form, and the cells of an approved, an uploaded and a requested invoice.
  QLineEdit *alanYap(const QString &ad, QString *metin, int gen, const QString &ipucu, int enCok,
                     QWidget *ust);
  void istekFormu(QWidget *odeme, QLayout *ov);
  void onaylandiCiz(QWidget *fatura, QVBoxLayout *fv, QWidget *odeme, QLayout *ov);
  void yuklendiCiz(QWidget *fatura, QVBoxLayout *fv, QWidget *odeme, QLayout *ov);
  void istendiCiz(QWidget *fatura, QVBoxLayout *fv, QWidget *odeme, QLayout *ov);
  Baglam b_;
  bool mesgul_ = false;
  bool duzenleniyor_ = false;
  std::optional<QString> odemeGunu_;
  QString tutar_, oran_ = QStringLiteral("20"), not_, neden_;
  QVBoxLayout *duzen_ = nullptr;
};

// The tab "Hakediş ödemeleri".
class HakedisOdemeleri : public QWidget {
  Q_OBJECT
 public:
  HakedisOdemeleri(QString kod, std::function<void()> duzeneGec, QWidget *ust = nullptr);
  const std::optional<QHash<QString, muhasebe_arka::DonemTakvimi>> &takvimler() const { return takvimler_; }
  DonemTablosu *tablo(const QString &tur) const;
  QPushButton *baglanti(const QString &tur) const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  void ciz();
  QString kod_;
  std::function<void()> duzeneGec_;
  std::optional<QHash<QString, muhasebe_arka::DonemTakvimi>> takvimler_;
  QString hata_;  // the failed read, before any calendars
  QVBoxLayout *duzen_ = nullptr;
};

}  // namespace muhasebe
