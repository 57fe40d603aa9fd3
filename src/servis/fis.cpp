#include "servis/fis.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QPointer>
#include <QtConcurrent>
#include <cmath>

#include "platform/tercihler.h"
#include "servis/yazici.h"
#include "zemvar/deger.h"

namespace fis {
namespace {

QPointer<Tercihler> &secilenDepo() {
  static QPointer<Tercihler> d;
  return d;
}
Tercihler &depo() { return secilenDepo() ? *secilenDepo() : Tercihler::ortak(); }

// Money with two decimals, halves away from zero on the binary value.
QString para(double x) {
  const double y = std::round(x * 100.0) / 100.0;
  return QString::number(y, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" TL");
}

double sayi(const Json &j, const char *anahtar) {
  if (!j.is_object()) return 0;
  const auto it = j.find(anahtar);
  if (it == j.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0;
}

Json satir(const QString &m, bool orta = false, bool kalin = false, bool buyuk = false) {
  Json s = Json::object();
  s["m"] = m.toStdString();
  if (orta) s["o"] = true;
  if (kalin) s["k"] = true;
  if (buyuk) s["b"] = true;
  return s;
}

// Cuts a text into pieces of at most the given width.
QStringList sar(const QString &m, int genislik) {
  QStringList parcalar;
  if (m.isEmpty()) return {QString()};
  for (int i = 0; i < m.size(); i += genislik) parcalar << m.mid(i, genislik);
  return parcalar;
}

// Left text and right text on one line of the given width; a left text too
// long for both is wrapped above.
void ikiYanli(Json &satirlar, const QString &sol, const QString &sag, int sutun) {
  const int solYer = std::max(1, int(sutun - sag.size() - 1));
  QStringList p = sar(sol, solYer);
  for (int i = 0; i + 1 < p.size(); ++i) satirlar.push_back(satir(p[i]));
  const QString son = p.last();
  satirlar.push_back(satir(son + QString(std::max(1, int(sutun - son.size() - sag.size())), QLatin1Char(' ')) + sag));
}

FisSonucu sonuc(std::optional<QString> hata) {
  FisSonucu s;
  s.hata = std::move(hata);
  s.tamam = !s.hata;
  s.zaman = QDateTime::currentMSecsSinceEpoch();
  return s;
}

// Prints on this computer and answers the result; nothing throws out.
QCoro::Task<FisSonucu> yerelBas(Json fis, QString baslik, int genislik) {
  try {
    const FisAyari ayar = fisAyari();
    const QString yol = fisYolu();
    QFuture<QList<ses_yazici::YaziciGirdisi>> listeleme = QtConcurrent::run(&ses_yazici::yazicilariListele);
    const QList<ses_yazici::YaziciGirdisi> liste = co_await listeleme;
    const auto secili = ses_yazici::seciliYazici(liste, ayar.yazici);
    if (!secili) co_return sonuc(QStringLiteral("Yazıcı bulunamadı"));
    if (!secili->hazir) co_return sonuc(secili->ad + QStringLiteral(" hazır değil (kapalı / bağlı değil)"));
    const Json satirlar = fisSatirlari(fis, baslik, genislik);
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
  if (y.is_string() && !y.get<std::string>().empty()) a.yazici = QString::fromStdString(y.get<std::string>());
  return a;
}

void fisAyariKaydet(const FisAyariDegisikligi &d) {
  Tercihler &t = depo();
  if (d.cekmece) t.yaz(QStringLiteral("fisCekmece"), *d.cekmece);
  if (d.genislik) t.yaz(QStringLiteral("fisGenislik"), *d.genislik);
  if (d.otomatik) t.yaz(QStringLiteral("fisOtomatik"), *d.otomatik);
  if (d.yaziciSil)
    t.sil(QStringLiteral("fisYazici"));
  else if (d.yazici)
    t.yaz(QStringLiteral("fisYazici"), d.yazici->toStdString());
  if (d.yol) t.yaz(QStringLiteral("fisYolu"), d.yol->toStdString());
  FisOlaylari::ortak().ayarArtir();
}

QString fisYolu() {
  const QString y = depo().metin(QStringLiteral("fisYolu"));
  if (y == QLatin1String("escpos") || y == QLatin1String("surucu")) return y;
  return QStringLiteral("otomatik");
}

QCoro::Task<YaziciDurumu> yaziciDurumu() {
  const FisAyari ayar = fisAyari();
  QFuture<QList<ses_yazici::YaziciGirdisi>> listeleme = QtConcurrent::run(&ses_yazici::yazicilariListele);
  const QList<ses_yazici::YaziciGirdisi> liste = co_await listeleme;
  YaziciDurumu d;
  for (const auto &y : liste) d.yazicilar << y.ad;
  if (const auto s = ses_yazici::seciliYazici(liste, ayar.yazici)) {
    d.hazir = s->hazir;
    d.yazici = s->ad;
  }
  co_return d;
}

Json fisSatirlari(const Json &fis, const QString &baslik, int genislik) {
  const int sutun = ses_yazici::sutunSayisi(genislik);
  const int buyukSutun = int(sutun / 1.4);
  Json s = Json::array();
  for (const QString &p : sar(baslik, buyukSutun)) s.push_back(satir(p, true, true, true));
  const QString kaynak = deger::yazi(fis, "kaynak");
  if (!kaynak.isEmpty())
    for (const QString &p : sar(kaynak, sutun)) s.push_back(satir(p, true));
  const QString no = deger::yazi(fis, "id");
  if (!no.isEmpty()) s.push_back(satir(QStringLiteral("Fiş no: ") + no));
  s.push_back(satir(QString(sutun, QLatin1Char('-'))));
  if (fis.is_object() && fis.contains("kalemler") && fis["kalemler"].is_array()) {
    for (const Json &k : fis["kalemler"]) {
      const double adet = sayi(k, "adet");
      const double fiyat = sayi(k, "fiyat");
      ikiYanli(s, deger::gercekMetni(adet) + QStringLiteral(" x ") + deger::yazi(k, "ad"), para(adet * fiyat), sutun);
    }
  }
  s.push_back(satir(QString(sutun, QLatin1Char('-'))));
  const QString toplam = QStringLiteral("TOPLAM ") + para(sayi(fis, "toplam"));
  for (const QString &p : sar(toplam, buyukSutun)) s.push_back(satir(p, false, true, true));
  return s;
}

void fisYazdir(Json f, QString baslik, std::optional<int> genislik) {
  const int g = genislik.value_or(fisAyari().genislik);
  yazdir(std::move(f), std::move(baslik), g);
}

QCoro::Task<FisSonucu> fisYazdirBekle(Json f, QString baslik, std::optional<int> genislik) {
  const int g = genislik.value_or(fisAyari().genislik);
  co_return co_await yazdir(std::move(f), std::move(baslik), g);
}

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
