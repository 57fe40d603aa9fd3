/*
 * Turns a receipt map into printable lines, prints them and keeps the printer settings.
 * fisSatirlari() builds an array with one object per paper line, and yerelBas() gives it to the
 * selected printer as raw ESC/POS bytes or as driver text. The printer calls run on pool threads
 * while the coroutines wait, so the interface stays responsive. yazdir() stores each outcome in
 * FisOlaylari, whose signals announce new results and changed settings. A malformed map raises
 * FisHatasi in the line builder, which the printing path turns into an error text.
 */
#include "servis/fis.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>

#include "platform/tercihler.h"
#include "servis/yazici.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace fis {
namespace {

// The pointer becomes null by itself when the chosen store is destroyed, and depo() then goes back
// to the shared one.
QPointer<Tercihler> &secilenDepo() {
  static QPointer<Tercihler> d;
  return d;
}
Tercihler &depo() { return secilenDepo() ? *secilenDepo() : Tercihler::ortak(); }

[[noreturn]] void bozuk(const char *neden) { throw FisHatasi(neden); }

// A number member, or nothing when it is missing or null; any other type
// is a receipt map the caller built wrong.
std::optional<double> sayiUye(const Json &m, const char *anahtar) {
  const Json &v = json::uye(m, anahtar);
  if (v.is_null()) return std::nullopt;
  if (!v.is_number()) bozuk(anahtar);
  const double d = v.get<double>();
  if (!std::isfinite(d)) bozuk(anahtar);
  return d;
}

// A fee that prints: a number other than 0; nothing for anything else.
std::optional<double> ucret(const Json &m, const char *anahtar) {
  const auto v = json::gercekMi(json::uye(m, anahtar));
  if (!v || *v == 0) return std::nullopt;
  return v;
}

// A flag that is false is left out, so a plain line carries nothing but its text.
Json satir(const QString &m, bool orta = false, bool kalin = false, bool buyuk = false) {
  Json s = Json::object();
  s["m"] = m.toStdString();
  if (orta) s["o"] = true;
  if (buyuk) s["b"] = true;
  if (kalin) s["k"] = true;
  return s;
}

// Word wrap at a width: words longer than the width keep their first width
// characters; an empty text gives one empty line.
QStringList sar(const QString &m, int genislik) {
  static const QRegularExpression bosluk(QStringLiteral("\\s+"));
  genislik = std::max(1, genislik);
  QStringList satirlar;
  QString su;
  for (const QString &kelime : m.split(bosluk, Qt::SkipEmptyParts)) {
    // The trim removes the space in front of a line's first word. At width 10, "Büyük boy pizza"
    // gives "Büyük boy" (9 characters), and since "pizza" would make it 15, that word starts the
    // next line.
    const QString aday = (su + QLatin1Char(' ') + kelime).trimmed();
    if (aday.size() > genislik) {
      if (!su.isEmpty()) satirlar << su;
      su = kelime.left(genislik);
    } else {
      su = aday;
    }
  }
  // Adds the last open line, and for a text without words the one empty line that makes p.last()
  // in ikiYanli() valid.
  if (!su.isEmpty() || satirlar.isEmpty()) satirlar << su;
  return satirlar;
}

// Left text wrapped, the right text flush right on its last line. A right
// text that leaves the left no room goes on lines of its own.
void ikiYanli(Json &satirlar, const QString &sol, const QString &sag, int sutun, bool kalin = false) {
  // Keeps one column for the gap: with 32 columns and "12,50 TL" (8 characters) the left text gets
  // 23.
  const int solYer = sutun - int(sag.size()) - 1;
  if (solYer < 1) {
    for (const QString &p : sar(sol, sutun)) satirlar.push_back(satir(p, false, kalin));
    for (const QString &p : sar(sag, sutun)) satirlar.push_back(satir(p, false, kalin));
    return;
  }
  const QStringList p = sar(sol, solYer);
  for (int i = 0; i + 1 < p.size(); ++i) satirlar.push_back(satir(p[i], false, kalin));
  const QString &son = p.last();
  // Fills the line to the full width: "TOPLAM" and "12,50 TL" on 32 columns leave 32 - 6 - 8 = 18
  // spaces. The wrap above already ensures at least one.
  const int n = std::clamp(sutun - int(son.size()) - int(sag.size()), 1, sutun);
  satirlar.push_back(satir(son + QString(n, QLatin1Char(' ')) + sag, false, kalin));
}

// The item lines with the discount as a line of its own.
Json kalemler(const Json &fis) {
  const Json &k = json::uye(fis, "kalemler");
  if (!k.is_null() && !k.is_array()) bozuk("kalemler");
  // A copy, so the discount line is not written into the caller's map.
  Json liste = k.is_array() ? k : Json::array();
  // The discount becomes an item with quantity 1 and a negative price, so a discount of 15 prints
  // as an amount of -15 through the same code as the goods.
  if (const auto ind = ucret(fis, "indirim"))
    liste.push_back({{"ad", "İndirim"}, {"adet", 1}, {"fiyat", -*ind}});
  return liste;
}

FisSonucu sonuc(std::optional<QString> hata) {
  FisSonucu s;
  s.hata = std::move(hata);
  // Reads s.hata and not the parameter, which has been moved from and would still count as set.
  s.tamam = !s.hata;
  s.zaman = QDateTime::currentMSecsSinceEpoch();
  return s;
}

// Prints on this computer and answers the result; nothing throws out.
QCoro::Task<FisSonucu> yerelBas(Json fis, QString baslik, int genislik) {
  try {
    // Both settings are read before the first wait, so a change made during the printing applies
    // to the next receipt only.
    const FisAyari ayar = fisAyari();
    const QString yol = fisYolu();
    QFuture<QList<ses_yazici::YaziciGirdisi>> listeleme = QtConcurrent::run(&ses_yazici::yazicilariListele);
    const QList<ses_yazici::YaziciGirdisi> liste = co_await listeleme;
    const auto secili = ses_yazici::seciliYazici(liste, ayar.yazici);
    if (!secili) co_return sonuc(QStringLiteral("Yazıcı bulunamadı"));
    if (!secili->hazir) co_return sonuc(secili->ad + QStringLiteral(" hazır değil (kapalı / bağlı değil)"));
    Json satirlar;
    // Caught here on its own, so that a bad receipt map is not reported as a printer failure by
    // the outer handler.
    try {
      satirlar = fisSatirlari(fis, baslik, genislik);
    } catch (const FisHatasi &) {
      co_return sonuc(QStringLiteral("Fiş yazılamadı: fişin bilgileri okunamadı"));
    }
    // "escpos" forces raw bytes, "surucu" leads to the driver, and "otomatik" sends raw bytes only
    // when the selected printer is recognised as a receipt printer.
    const bool ham = yol == QLatin1String("escpos") ||
                     (yol == QLatin1String("otomatik") && ses_yazici::fisYazicisiMi(*secili));
    const QString ad = secili->ad;
    // The job and its future are named locals: GCC 12 destroys a capturing
    // lambda that is a temporary of a co_await expression twice.
    const auto is = [ham, ad, satirlar, genislik]() -> std::optional<QString> {
      if (ham) return ses_yazici::hamYazdir(ad, ses_yazici::escpos(satirlar));
      return ses_yazici::metinYazdir(ad, satirlar, genislik);
    };
    QFuture<std::optional<QString>> gelecek = QtConcurrent::run(is);
    const std::optional<QString> hata = co_await gelecek;
    co_return sonuc(hata);
  } catch (const std::exception &e) {
    co_return sonuc(QStringLiteral("Yazıcıya yazılamadı: ") + QString::fromUtf8(e.what()));
  }
}

// Both public print functions go through here, so failures reach FisOlaylari just like successes.
QCoro::Task<FisSonucu> yazdir(Json fis, QString baslik, int genislik) {
  const FisSonucu s = co_await yerelBas(std::move(fis), std::move(baslik), genislik);
  FisOlaylari::ortak().sonucAyarla(s);
  co_return s;
}

}  // namespace

FisOlaylari &FisOlaylari::ortak() {
  static FisOlaylari o;
  return o;
}

// Stores before it signals, so a slot that reads the result gets the new one.
void FisOlaylari::sonucAyarla(const FisSonucu &s) {
  sonuc_ = s;
  Q_EMIT fisSonucuDegisti();
}

void FisOlaylari::ayarArtir() {
  ++sayac_;
  Q_EMIT fisAyariDegisti();
}

void depoAyarla(Tercihler *d) { secilenDepo() = d; }

FisAyari fisAyari() {
  Tercihler &t = depo();
  FisAyari a;
  a.cekmece = t.mantik(QStringLiteral("fisCekmece"), false);
  a.otomatik = t.mantik(QStringLiteral("fisOtomatik"), false);
  const Json g = t.deger(QStringLiteral("fisGenislik"));
  // Only the two paper widths the printers take; anything else in the file is 80.
  a.genislik = (g.is_number() && g.get<double>() == 58) ? 58 : 80;
  const Json y = t.deger(QStringLiteral("fisYazici"));
  // An empty name counts as no choice and leaves yazici unset.
  if (y.is_string() && !y.get<std::string>().empty()) a.yazici = QString::fromStdString(y.get<std::string>());
  return a;
}

// Writes only the fields that are set and leaves the other settings alone. When a change asks both
// to delete and to set the printer, the deletion wins.
void fisAyariKaydet(const FisAyariDegisikligi &d) {
  Tercihler &t = depo();
  if (d.genislik) t.yaz(QStringLiteral("fisGenislik"), *d.genislik);
  if (d.otomatik) t.yaz(QStringLiteral("fisOtomatik"), *d.otomatik);
  if (d.cekmece) t.yaz(QStringLiteral("fisCekmece"), *d.cekmece);
  if (d.yaziciSil)
    t.sil(QStringLiteral("fisYazici"));
  else if (d.yazici)
    t.yaz(QStringLiteral("fisYazici"), d.yazici->toStdString());
  if (d.yol) t.yaz(QStringLiteral("fisYolu"), d.yol->toStdString());
  // Announced once, after all the writes, so listeners read the complete new settings.
  FisOlaylari::ortak().ayarArtir();
}

QString fisYolu() {
  const QString y = depo().metin(QStringLiteral("fisYolu"));
  if (y == QLatin1String("escpos") || y == QLatin1String("surucu")) return y;
  // A missing or unknown stored value means "otomatik".
  return QStringLiteral("otomatik");
}

QCoro::Task<YaziciDurumu> yaziciDurumu() {
  const FisAyari ayar = fisAyari();
  QFuture<QList<ses_yazici::YaziciGirdisi>> listeleme = QtConcurrent::run(&ses_yazici::yazicilariListele);
  const QList<ses_yazici::YaziciGirdisi> liste = co_await listeleme;
  YaziciDurumu d;
  for (const auto &y : liste) d.yazicilar << y.ad;
  // Without a selected printer the names are still answered, and hazir and yazici keep their
  // defaults.
  if (const auto s = ses_yazici::seciliYazici(liste, ayar.yazici)) {
    d.hazir = s->hazir;
    d.yazici = s->ad;
  }
  co_return d;
}

QString kaynakAdi(const QString &k) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("site"), QStringLiteral("Site")},
      {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
      {QStringLiteral("telefon"), QStringLiteral("Telefon")},
      {QStringLiteral("masa"), QStringLiteral("Masa")},
      {QStringLiteral("elle"), QStringLiteral("Elle")},
      {QStringLiteral("tedarik"), QStringLiteral("İşletme (tedarik)")},
      {QStringLiteral("platform"), QStringLiteral("Yemek platformu")},
      {QStringLiteral("kendi_site"), QStringLiteral("Web siteniz")},
      {QStringLiteral("api"), QStringLiteral("Kasa programı")},
  };
  // An unknown source is printed as its own key.
  return tablo.value(k, k);
}

// A null map is accepted and gives a receipt with empty fields and a total of 0, while any other
// value that is no object is refused. A kitchen slip (mutfak) leaves out the amounts, fees, total
// and payment but keeps the customer and the note.
Json fisSatirlari(const Json &fis, const QString &baslik, int genislik) {
  if (!fis.is_null() && !fis.is_object()) bozuk("fis");
  const int w = ses_yazici::sutunSayisi(genislik);
  const QString cizgi(w, QLatin1Char('-'));
  const bool mutfak = json::dogruMu(fis, "mutfak");
  Json s = Json::array();
  // The title is printed large, so it wraps earlier: 32 columns leave int(32 / 1.4) = 22
  // characters.
  for (const QString &p : sar(baslik, int(w / 1.4))) s.push_back(satir(p, true, false, true));

  QString kaynak = kaynakAdi(deger::metinHali(json::uye(fis, "kaynak")));
  // The table follows the source name, as in "Masa - 5".
  if (const Json &masa = json::uye(fis, "masa"); !masa.is_null())
    kaynak += QStringLiteral(" - ") + deger::metinHali(masa);
  for (const QString &p : sar(kaynak, w)) s.push_back(satir(p, true));

  // The order number, or the id when there is no number.
  const Json &no = json::uye(fis, "no").is_null() ? json::uye(fis, "id") : json::uye(fis, "no");
  const double simdi = double(QDateTime::currentMSecsSinceEpoch());
  const double zaman = sayiUye(fis, "zaman").value_or(simdi);
  // 8.64e15 ms is 100 million days to either side of 1970. The limit also keeps the cast to qint64
  // below within its range.
  if (zaman < -8.64e15 || zaman > 8.64e15) bozuk("zaman");
  const QDateTime an = QDateTime::fromMSecsSinceEpoch(qint64(std::trunc(zaman))).toLocalTime();
  s.push_back(satir(QStringLiteral("No ") + deger::metinHali(no) + QStringLiteral(" - ") +
                        an.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                    true));
  s.push_back(satir(cizgi));

  for (const Json &k : kalemler(fis)) {
    if (!k.is_object()) bozuk("kalemler");
    const Json &adet = json::uye(k, "adet");
    const Json &fiyat = json::uye(k, "fiyat");
    const bool fiyatli = fiyat.is_number();
    // A price needs a numeric quantity, because the line shows their product: 2 at 45 prints 90.
    // An item without a numeric price prints with no amount.
    if (fiyatli && !adet.is_number()) bozuk("adet");
    const QString adetYazi = deger::sayiMetni(adet).value_or(deger::metinHali(adet));
    const QString sol = adetYazi + QStringLiteral(" x ") + deger::metinHali(json::uye(k, "ad"));
    const QString sag =
        (mutfak || !fiyatli) ? QString() : para::virgullu(adet.get<double>() * fiyat.get<double>());
    ikiYanli(s, sol, sag, w);
  }

  if (!mutfak) {
    if (const auto u = ucret(fis, "teslimUcreti"))
      ikiYanli(s, QStringLiteral("Teslimat ücreti"), para::virgullu(*u) + QStringLiteral(" TL"), w);
    if (const auto u = ucret(fis, "ekUcret"))
      ikiYanli(s, QStringLiteral("Ek ücret"), para::virgullu(*u) + QStringLiteral(" TL"), w);
    s.push_back(satir(cizgi));
    // The total is the map's own toplam and is not added up from the lines above; a missing one
    // prints as 0.
    ikiYanli(s, QStringLiteral("TOPLAM"),
             para::virgullu(sayiUye(fis, "toplam").value_or(0)) + QStringLiteral(" TL"), w, true);
    if (const Json &odeme = json::uye(fis, "odeme"); !odeme.is_null())
      ikiYanli(s, QStringLiteral("Ödeme"), deger::metinHali(odeme), w);
  }

  const Json &musteri = json::uye(fis, "musteri");
  if (!musteri.is_null() && !musteri.is_object()) bozuk("musteri");
  if (musteri.is_object()) {
    QStringList bilgi;
    for (const char *a : {"ad", "telefon", "adres"})
      if (const Json &v = json::uye(musteri, a); !v.is_null()) bilgi << deger::metinHali(v);
    // The rule is drawn only when at least one of the three details is there. Each detail starts
    // on a line of its own and wraps separately.
    if (!bilgi.isEmpty()) {
      s.push_back(satir(cizgi));
      for (const QString &b : bilgi)
        for (const QString &p : sar(b, w)) s.push_back(satir(p));
    }
    // A note left blank (the order form always sends its note field) prints
    // no "Not:" line of its own.
    if (const Json &n = json::uye(musteri, "not"); !n.is_null() && !deger::metinHali(n).trimmed().isEmpty()) {
      s.push_back(satir(cizgi));
      for (const QString &p : sar(QStringLiteral("Not: ") + deger::metinHali(n), w)) s.push_back(satir(p));
    }
  }
  s.push_back(satir(cizgi));
  s.push_back(satir(mutfak ? QStringLiteral("MUTFAK") : QStringLiteral("Afiyet olsun"), true));
  return s;
}

// The task is not waited for; its arguments are held by value, so the printing goes on after this
// returns. The outcome can be learned from FisOlaylari.
void fisYazdir(Json f, QString baslik, std::optional<int> genislik) {
  const int g = genislik.value_or(fisAyari().genislik);
  yazdir(std::move(f), std::move(baslik), g);
}

QCoro::Task<FisSonucu> fisYazdirBekle(Json f, QString baslik, std::optional<int> genislik) {
  const int g = genislik.value_or(fisAyari().genislik);
  co_return co_await yazdir(std::move(f), std::move(baslik), g);
}

// zorla passes over the setting but not over the check for a ready printer. False covers a drawer
// switched off in the settings, no ready printer and a failed write.
QCoro::Task<bool> cekmeceAc(bool zorla) {
  try {
    const FisAyari ayar = fisAyari();
    if (!zorla && !ayar.cekmece) co_return false;
    QFuture<QList<ses_yazici::YaziciGirdisi>> listeleme = QtConcurrent::run(&ses_yazici::yazicilariListele);
    const QList<ses_yazici::YaziciGirdisi> liste = co_await listeleme;
    const auto secili = ses_yazici::seciliYazici(liste, ayar.yazici);
    if (!secili || !secili->hazir) co_return false;
    const QString ad = secili->ad;
    const auto is = [ad]() -> std::optional<QString> {
      // ESC p 0: a pulse on pin 2, 25 x 2 ms on, 250 x 2 ms off.
      static const char darbe[] = {0x1B, 0x70, 0x00, 0x19, char(0xFA)};
      // The length is given because the third byte is 0: read as a C string, the command would end
      // after two bytes.
      return ses_yazici::hamYazdir(ad, QByteArray(darbe, sizeof darbe), QStringLiteral("Çekmece"));
    };
    QFuture<std::optional<QString>> gelecek = QtConcurrent::run(is);
    const std::optional<QString> hata = co_await gelecek;
    co_return !hata;
  } catch (const std::exception &) {
    co_return false;
  }
}

}  // namespace fis
