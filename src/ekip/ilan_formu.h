// The job ad form: the values a user edits on the job postings page, their
// check before publishing, the ad text the record carries, the prefill from an
// earlier ad and from a handed-over draft, the stored record itself, and the
// fixed lists of the form (professions, labels, hints). Pure: no screen, no
// backend.
//
// The pure ad form `IlanFormu` (the check `hata`, the ad text `metin`, the
// prefill `sonIlandan`, the stored record `kayit` with its keys in their fixed
// order, the real-valued keys always reals and `zaman` an integer), the
// profession lists, the draft's application `ilan::taslaktan` and banner, and
// the address matching of the business's own address. The draft itself
// (`IlanTaslagi`, `ilan::ilanTaslagi()`) lives in `ortak/ekip/ilan_taslagi`,
// where the producers (the couriers' panels, later the shift planner and the
// assistant) can reach it; the page takes it once at opening and clears it.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "ekip/ekip_arka.h"
#include "ortak/ekip/ilan_taslagi.h"
#include "platform/json.h"

// A position in degrees.
struct IlanKonumu {
  double lat = 0;
  double lng = 0;
};

class IlanFormu {
 public:
  QString il;
  QStringList ilceler;
  QStringList mahalleler;
  QString ucret;                                      // as typed
  QString hakedisTuru = QStringLiteral("paketBasi");  // "paketBasi", "saatlik", "maas"
  double ekPaketBasiUcret = 0;
  double kmBonusKm = 0;
  double kmBonusTl = 0;
  bool surekli = false;
  bool gunlukIs = false;
  QStringList gunler;  // in the order ticked
  QString baslangicSaati = QStringLiteral("09:00");
  QString bitisSaati = QStringLiteral("18:00");
  QStringList aracTurleri;  // in the order ticked
  QString aracSahipligi;    // "", "sirket", "kendi"
  bool tamZamanli = true;
  bool deneyimSarti = false;
  QString calismaSekli = QStringLiteral("farketmez");  // "sigortali", "esnaf", "farketmez"
  QString meslek = QStringLiteral("Kurye");
  QString ekAciklama;

  bool sgkVar() const { return calismaSekli == QLatin1String("sigortali"); }
  // The first failing check as the user's text; nothing when the form may
  // be published.
  std::optional<QString> hata(const QString &telefon) const;
  // The ad text: its lines joined by "\n".
  QString metin(const QString &firmaAdi, const QString &telefon,
                const std::optional<IlanKonumu> &konum) const;
  // Copies an earlier ad's values into the form; the days, times and
  // continuity only `programla`, the profession only `meslekle`.
  void sonIlandan(const ekip_arka::IlanKaydi &kayit, bool programla, bool meslekle);
  // The record to store, keys in their fixed order.
  Json kayit(const QString &firmaKodu, const QString &firmaAdi, const QString &telefon,
             const std::optional<IlanKonumu> &konum, qint64 zamanMs) const;

  // A whole value without decimals ("12"), any other in its shortest
  // round-trip form ("12.5").
  static QString sayi(double d);
  // The pay as a number: every "," read as ".", a decimal number (blanks
  // around ignored); 0 when unreadable.
  static double ucretSayisal(const QString &ucret);
  // A number field of the form: the same reading, and negatives give 0.
  static double alanSayisi(const QString &metin);
  // The profession is empty or exactly "Kurye" (the ad text's rule).
  bool kuryeMetni() const { return meslek.isEmpty() || meslek == QLatin1String("Kurye"); }
};

namespace ilan {

// "Pazartesi" ... "Pazar".
const QStringList &gunAdlari();
const QStringList &aracTurleri();
// The label of a pay kind ("Paket Başı", "Saatlik", "Sabit Maaş"); the key
// itself for any other.
QString hakedisEtiketi(const QString &tur);
// The label of a working form.
QString calismaEtiketi(const QString &sekil);

// The professions of a kind of business ("restoran" for an unknown kind),
// the general ones, and the hint of the extra description.
QStringList meslekKatalogu(const QString &profil);
const QStringList &genelMeslekler();
QString aciklamaIpucu(const QString &meslek);
// Sorted in Turkish letter order.
QStringList sirali(QStringList liste);

// A draft applied to the form (the date's weekday, the days, the times, the
// count's text and the profession).
void taslaktan(IlanFormu &form, const IlanTaslagi &taslak);
// The banner over a form filled from a draft.
QString taslakBandi(const IlanTaslagi &taslak);

// The address matching of the business's own address: a name or an address
// lowered with the Turkish I's; the address with its punctuation runs made
// blanks and a blank at both ends; whether a name stands in it as a word
// group; a neighbourhood name without its "mah." or "mahallesi".
QString kucuk(const QString &s);
QString adresHazirla(const QString &adres);
bool gecer(const QString &hazirAdres, const QString &ad);
QString mahalleKoku(const QString &ad);

// A place link of the map web service: its path "/" and the one query key
// "q" = latitude "," longitude, as given.
QString haritaBaglantisi(const QString &lat, const QString &lng);

}  // namespace ilan
