#include "kiralama/kiralama_sozlesme.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/stok/stok_ortak.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "tema/tema.h"
#include "zemvar/para.h"

// The resource's initialiser is declared at global scope.
static void sozlesmeKaynaklari() { Q_INIT_RESOURCE(sozlesme); }

namespace stok_kiralama_sozlesme {

namespace {

using stok_web_kutusu::htmlKacis;

// The sheet's greys are written as theme roles ("@kenar") and resolved at
// every print.
QString stil() {
  static const QString s = [] {
    sozlesmeKaynaklari();
    QFile f(QStringLiteral(":/stok_kiralama/sozlesme.css"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
  }();
  return tema::stil(s);
}

// The text of a value: texts as they are, numbers as written, else empty.
QString m(const Json &d) {
  if (d.is_string()) return json::metin(d);
  if (d.is_number()) return json::qs(d.dump());
  return {};
}
QString m(const Json &k, const char *ad) { return m(json::uye(k, ad)); }

bool doluMu(const Json &k, const char *ad) { return !m(k, ad).isEmpty(); }

const Json &liste(const Json &k, const char *ad) { return json::liste(json::uye(k, ad)); }

QString satir(const QString &etiket, const QString &deger) {
  return QStringLiteral("<tr><td class=\"a\">") + etiket + QStringLiteral("</td><td>") + deger +
         QStringLiteral("</td></tr>");
}

}  // namespace

QString zaman(const Json &deger) {
  if (!deger.is_number()) return QStringLiteral("—");
  const auto ms = json::msMi(deger);
  if (!ms) return QStringLiteral("—");
  static const char *const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  const QDateTime z = QDateTime::fromMSecsSinceEpoch(*ms, Qt::LocalTime);
  return QString::number(z.date().day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[z.date().month() - 1]) +
         QLatin1Char(' ') + QString::number(z.date().year()) + QLatin1Char(' ') +
         stok_ortak::iki2(z.time().hour()) + QLatin1Char(':') + stok_ortak::iki2(z.time().minute());
}

QString gun(const QDate &tarih) {
  return stok_ortak::iki2(tarih.day()) + QLatin1Char('.') + stok_ortak::iki2(tarih.month()) +
         QLatin1Char('.') + QString::number(tarih.year());
}

QString sozlesmeHtml(const Json &k, const std::optional<QString> &imzaAdresi) {
  QString h = QStringLiteral("<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>") +
              htmlKacis(QStringLiteral("Kiralama sözleşmesi ") + m(k, "id")) +
              QStringLiteral("</title><style>") + stil() +
              QStringLiteral("</style></head><body><div class=\"s\">");
  QString firma = m(k, "firmaAdi");
  if (doluMu(k, "firmaAdres")) firma += QStringLiteral(" · ") + m(k, "firmaAdres");
  if (doluMu(k, "firmaTel")) firma += QStringLiteral(" · ") + m(k, "firmaTel");
  h += QStringLiteral("<header><h1>ARAÇ KİRALAMA SÖZLEŞMESİ</h1><p>") + htmlKacis(firma) +
       QStringLiteral("</p><p>Sözleşme no: ") + htmlKacis(m(k, "id")) + QStringLiteral(" · Düzenlenme: ") +
       gun(QDate::currentDate()) + QStringLiteral("</p></header><table>");

  QString kiraci = m(k, "musteriAd");
  if (doluMu(k, "musteriTel")) kiraci += QStringLiteral(" · ") + m(k, "musteriTel");
  h += satir(QStringLiteral("Kiracı"), htmlKacis(kiraci));
  h += satir(QStringLiteral("TC / pasaport"),
             json::uye(k, "kimlik").is_null() ? QStringLiteral("—") : htmlKacis(m(k, "kimlik")));
  QStringList ehliyet;
  if (doluMu(k, "ehliyetNo")) ehliyet << m(k, "ehliyetNo");
  if (doluMu(k, "ehliyetSinif")) ehliyet << m(k, "ehliyetSinif");
  if (const QDate t = stok_ortak::gunOku(m(k, "ehliyetTarih")); t.isValid())
    ehliyet << QStringLiteral("veriliş ") + gun(t);
  h += satir(QStringLiteral("Ehliyet"),
             ehliyet.isEmpty() ? QStringLiteral("—") : htmlKacis(ehliyet.join(QStringLiteral(" · "))));
  h += satir(QStringLiteral("Adres"),
             json::uye(k, "musteriAdres").is_null() ? QStringLiteral("—") : htmlKacis(m(k, "musteriAdres")));
  QString arac = m(k, "plaka");
  if (doluMu(k, "aracAd")) arac += QStringLiteral(" · ") + m(k, "aracAd");
  h += satir(QStringLiteral("Araç"), htmlKacis(arac));
  h += satir(QStringLiteral("Alış"), htmlKacis(zaman(json::uye(k, "baslangic"))));
  h += satir(QStringLiteral("Dönüş"), htmlKacis(zaman(json::uye(k, "bitis"))));
  QString sure = m(k, "gun") + QStringLiteral(" gün · ") +
                 para::varsa(json::gercekMi(json::uye(k, "fiyat")), para::tlYazi);
  if (doluMu(k, "fiyatAciklama") && m(k, "fiyatAciklama") != QLatin1String("elle"))
    sure += QStringLiteral(" (") + m(k, "fiyatAciklama") + QLatin1Char(')');
  h += satir(QStringLiteral("Süre ve ücret"), htmlKacis(sure));
  QStringList ekler;
  for (const Json &e : liste(k, "ekstralar"))
    if (e.is_object())
      ekler << m(e, "ad") + QLatin1Char(' ') +
                   para::varsa(json::gercekMi(json::uye(e, "tutar")), para::tlYazi);
  if (!ekler.isEmpty()) h += satir(QStringLiteral("Ekstralar"), htmlKacis(ekler.join(QStringLiteral(", "))));
  h += satir(QStringLiteral("Depozito"),
             htmlKacis(para::varsa(json::gercekMi(json::uye(k, "depozito")), para::tlYazi)));
  const Json &km = json::uye(k, "kmLimit");
  if (km.is_number() && km.get<double>() != 0)
    h += satir(QStringLiteral("Km sınırı"),
               htmlKacis(m(km) + QStringLiteral(" km; aşan her km ") +
                         para::varsa(json::gercekMi(json::uye(k, "fazlaKm")), para::tlYazi)));
  const Json &cikis = json::uye(k, "cikis");
  if (cikis.is_object()) {
    QString c = stok_ortak::trSayi(stok_ortak::sN(json::uye(cikis, "km"))) + QStringLiteral(" km · yakıt ") +
                m(cikis, "yakit") + QStringLiteral("/8");
    QStringList hasar;
    for (const Json &e : liste(cikis, "hasar")) {
      if (!e.is_object()) continue;
      QString s = m(e, "bolge");
      if (doluMu(e, "not")) s += QStringLiteral(" (") + m(e, "not") + QLatin1Char(')');
      hasar << s;
    }
    c += hasar.isEmpty() ? QStringLiteral(" · hasar yok")
                         : QStringLiteral(" · mevcut hasar: ") + hasar.join(QStringLiteral(", "));
    h += satir(QStringLiteral("Çıkış"), htmlKacis(c));
  }
  const Json &donus = json::uye(k, "donus");
  if (donus.is_object())
    h += satir(QStringLiteral("Dönüş tutanağı"),
               htmlKacis(stok_ortak::trSayi(stok_ortak::sN(json::uye(donus, "km"))) +
                         QStringLiteral(" km · yakıt ") + m(donus, "yakit") + QStringLiteral("/8")));
  QStringList farklar;
  for (const Json &f : liste(k, "farklar"))
    if (f.is_object())
      farklar << m(f, "aciklama") + QStringLiteral(": ") +
                     para::varsa(json::gercekMi(json::uye(f, "tutar")), para::tlYazi);
  if (!farklar.isEmpty())
    h += satir(QStringLiteral("Ek ücretler"), htmlKacis(farklar.join(QStringLiteral("; "))));
  h += satir(QStringLiteral("Toplam"),
             QStringLiteral("<b>") +
                 htmlKacis(para::varsa(json::gercekMi(json::uye(k, "toplam")), para::tlYazi)) +
                 QStringLiteral("</b>"));
  h += QStringLiteral("</table>");

  const Json &kademe = json::uye(k, "yakitKademe");
  QString madde2 = QStringLiteral("Dönüşte eksik yakıt");
  if (kademe.is_number() && kademe.get<double>() != 0)
    madde2 += QStringLiteral(" her 1/8 için ") + para::tlYazi(kademe.get<double>());
  madde2 += QStringLiteral(", km sınırı aşımı ve gecikme ücreti ayrıca tahsil edilir.");
  const QStringList maddeler = {
      QStringLiteral("Kiracı aracı yukarıdaki tarih ve saatte, çıkıştaki yakıt seviyesiyle ve teslim aldığı "
                     "durumda iade eder."),
      madde2,
      QStringLiteral(
          "Kiralama süresinde oluşan trafik cezası, köprü / otoyol (HGS / OGS) ücretleri ve kiracının "
          "kusurundan doğan hasar kiracıya aittir."),
      QStringLiteral(
          "Araç, sözleşmede adı geçenden başkasına kullandırılamaz; alkollü ya da ehliyetsiz kullanım "
          "yasaktır."),
      QStringLiteral(
          "Depozito, araç sorunsuz iade edildikten ve varsa ek ücretler düşüldükten sonra iade edilir."),
      QStringLiteral(
          "Kaza, arıza ya da hırsızlıkta kiracı derhal kiralama firmasına ve gerekli hallerde yetkili "
          "makamlara bilgi verir.")};
  h += QStringLiteral("<section class=\"k\"><p>Koşullar</p><ol>");
  for (const QString &md : maddeler) h += QStringLiteral("<li>") + htmlKacis(md) + QStringLiteral("</li>");
  h += QStringLiteral("</ol></section>");

  h += QStringLiteral("<div class=\"i\"><div><p class=\"b\">Kiraya veren</p><p>") +
       htmlKacis(m(k, "firmaAdi")) +
       QStringLiteral(
           "</p><div class=\"bos\"></div><p class=\"c\">İmza</p></div><div><p class=\"b\">Kiracı</p><p>") +
       htmlKacis(m(k, "musteriAd")) + QStringLiteral("</p>");
  if (imzaAdresi)
    h += QStringLiteral("<img src=\"") + htmlKacis(*imzaAdresi) + QStringLiteral("\" alt=\"Kiracı imzası\">");
  else
    h += QStringLiteral("<div class=\"bos\"></div>");
  h += QStringLiteral("<p class=\"c\">İmza</p></div></div></div></body></html>");
  return h;
}

QCoro::Task<> kiralamaSozlesmesiAc(QWidget *ekran, QString kod, Json id) {
  QPointer<QWidget> baglam(ekran);
  Json k;
  try {
    k = co_await kiralama_arka::kiralamaGetir(kod, id);
  } catch (...) {
    // Any failure reads as no rental: the message below says so.
    k = nullptr;
  }
  if (!baglam) co_return;
  if (!k.is_object()) {
    bilesenler::bildir(baglam, QStringLiteral("Kiralama bulunamadı."), false, 4000);
    co_return;
  }
  std::optional<QString> imza;
  if (const Json &yol = json::uye(k, "imza"); yol.is_string())
    imza = co_await stok_ortak::imzaliAdres(QStringLiteral("kiralama-belgeleri"), json::metin(yol));
  if (!baglam) co_return;
  stok_web_kutusu::Secenekler s;
  s.html = sozlesmeHtml(k, imza);
  s.yazdir = true;
  co_await stok_web_kutusu::webKutusu(baglam, QStringLiteral("Kiralama sözleşmesi"), s);
}

}  // namespace stok_kiralama_sozlesme
