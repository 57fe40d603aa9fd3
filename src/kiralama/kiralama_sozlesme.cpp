/*
 * Turns one rental record into a printable HTML contract and shows it in the web view dialog.
 * kiralamaSozlesmesiAc drives the path: it fetches the record, resolves the signature's address if
 * there is one, has sozlesmeHtml build the text and hands that to the dialog. sozlesmeHtml waits
 * for nothing; besides its arguments it depends on today's date, the local time zone and the
 * current theme. Values are joined as plain text first and escaped once, when they enter the
 * markup.
 */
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
  // The raw sheet is read on the first call and kept for the life of the process, even when the
  // file did not open and the text is empty. tema::stil runs on the kept text at each call, so a
  // theme changed between two prints is picked up without reading the file again.
  static const QString s = [] {
    // The resource has to be registered before the ":/" path is opened; otherwise the file may not
    // be found when the resource is linked in from a static library.
    sozlesmeKaynaklari();
    QFile f(QStringLiteral(":/stok_kiralama/sozlesme.css"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
  }();
  return tema::stil(s);
}

// Puts both texts into the row as they are. The caller escapes the value, because some rows carry
// markup of their own, such as the bold total.
QString satir(const QString &etiket, const QString &deger) {
  return QStringLiteral("<tr><td class=\"a\">") + etiket + QStringLiteral("</td><td>") + deger +
         QStringLiteral("</td></tr>");
}

}  // namespace

QString zaman(std::optional<qint64> ms) {
  if (!ms) return QStringLiteral("—");
  // Month names come from this table and not from the system's locale, so the contract reads in
  // Turkish on any machine.
  static const char *const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  const QDateTime z = QDateTime::fromMSecsSinceEpoch(*ms, Qt::LocalTime);
  // QDate counts months from 1 and the table from 0: March is month 3 and reads aylar[2]. The day
  // is written without padding, while hour and minute go through iki2.
  return QString::number(z.date().day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[z.date().month() - 1]) +
         QLatin1Char(' ') + QString::number(z.date().year()) + QLatin1Char(' ') +
         stok_ortak::iki2(z.time().hour()) + QLatin1Char(':') + stok_ortak::iki2(z.time().minute());
}

QString gun(const QDate &tarih) {
  return stok_ortak::iki2(tarih.day()) + QLatin1Char('.') + stok_ortak::iki2(tarih.month()) +
         QLatin1Char('.') + QString::number(tarih.year());
}

QString sozlesmeHtml(const kiralama_arka::SozlesmeKaydi &k, const std::optional<QString> &imzaAdresi) {
  // Hands the optional on whole, so how a missing amount reads is decided in para::varsa and is
  // the same for price, extras, deposit and total.
  const auto tl = [](std::optional<double> t) { return para::varsa(t, para::tlYazi); };
  QString h = QStringLiteral("<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>") +
              htmlKacis(QStringLiteral("Kiralama sözleşmesi ") + k.id) + QStringLiteral("</title><style>") +
              stil() + QStringLiteral("</style></head><body><div class=\"s\">");
  // The line is put together unescaped and escaped as a whole below. Escaping the parts here as
  // well would turn "A & B" into "A &amp;amp; B" in the markup.
  QString firma = k.firmaAdi;
  if (!k.firmaAdres.isEmpty()) firma += QStringLiteral(" · ") + k.firmaAdres;
  if (!k.firmaTel.isEmpty()) firma += QStringLiteral(" · ") + k.firmaTel;
  // The issue date is the day this text is built, not a date from the record, so printing the same
  // rental tomorrow gives a different one.
  h += QStringLiteral("<header><h1>ARAÇ KİRALAMA SÖZLEŞMESİ</h1><p>") + htmlKacis(firma) +
       QStringLiteral("</p><p>Sözleşme no: ") + htmlKacis(k.id) + QStringLiteral(" · Düzenlenme: ") +
       gun(QDate::currentDate()) + QStringLiteral("</p></header><table>");

  QString kiraci = k.musteriAd;
  if (!k.musteriTel.isEmpty()) kiraci += QStringLiteral(" · ") + k.musteriTel;
  h += satir(QStringLiteral("Kiracı"), htmlKacis(kiraci));
  // The flag picks the dash, not the text: with kimlikVar set and an empty kimlik the cell stays
  // empty. The address row below works the same way.
  h += satir(QStringLiteral("TC / pasaport"), k.kimlikVar ? htmlKacis(k.kimlik) : QStringLiteral("—"));
  QStringList ehliyet;
  if (!k.ehliyetNo.isEmpty()) ehliyet << k.ehliyetNo;
  if (!k.ehliyetSinif.isEmpty()) ehliyet << k.ehliyetSinif;
  // A licence date that does not give a valid day is left out, and number and class still print.
  // The row falls back to a dash when none of the three parts is there.
  if (const QDate t = stok_ortak::gunOku(k.ehliyetTarih); t.isValid())
    ehliyet << QStringLiteral("veriliş ") + gun(t);
  h += satir(QStringLiteral("Ehliyet"),
             ehliyet.isEmpty() ? QStringLiteral("—") : htmlKacis(ehliyet.join(QStringLiteral(" · "))));
  h += satir(QStringLiteral("Adres"), k.musteriAdresVar ? htmlKacis(k.musteriAdres) : QStringLiteral("—"));
  QString arac = k.plaka;
  if (!k.aracAd.isEmpty()) arac += QStringLiteral(" · ") + k.aracAd;
  h += satir(QStringLiteral("Araç"), htmlKacis(arac));
  h += satir(QStringLiteral("Alış"), htmlKacis(zaman(k.baslangic)));
  h += satir(QStringLiteral("Dönüş"), htmlKacis(zaman(k.bitis)));
  // k.gun is the record's day count as text, not the function gun above.
  QString sure = k.gun + QStringLiteral(" gün · ") + tl(k.fiyat);
  // The price's explanation is added in brackets unless it is empty or the marker "elle", which
  // does not reach the contract.
  if (!k.fiyatAciklama.isEmpty() && k.fiyatAciklama != QLatin1String("elle"))
    sure += QStringLiteral(" (") + k.fiyatAciklama + QLatin1Char(')');
  h += satir(QStringLiteral("Süre ve ücret"), htmlKacis(sure));
  // Extras, and the extra charges further down, are gathered first so that an empty list produces
  // no row at all.
  QStringList ekler;
  for (const auto &e : k.ekstralar) ekler << e.ad + QLatin1Char(' ') + tl(e.tutar);
  if (!ekler.isEmpty()) h += satir(QStringLiteral("Ekstralar"), htmlKacis(ekler.join(QStringLiteral(", "))));
  h += satir(QStringLiteral("Depozito"), htmlKacis(tl(k.depozito)));
  if (k.kmLimit)
    h += satir(QStringLiteral("Km sınırı"),
               htmlKacis(*k.kmLimit + QStringLiteral(" km; aşan her km ") + tl(k.fazlaKm)));
  // Fuel is stated in eighths of a tank: a yakit of 6 prints as "6/8". Damage is listed by place
  // with its note in brackets, and an empty list is spelled out as "hasar yok" so that the
  // contract states it.
  if (k.cikis) {
    QString c = stok_ortak::trSayi(k.cikis->km) + QStringLiteral(" km · yakıt ") + k.cikis->yakit +
                QStringLiteral("/8");
    QStringList hasar;
    for (const auto &[bolge, not_] : k.cikis->hasar)
      hasar << (not_.isEmpty() ? bolge : bolge + QStringLiteral(" (") + not_ + QLatin1Char(')'));
    c += hasar.isEmpty() ? QStringLiteral(" · hasar yok")
                         : QStringLiteral(" · mevcut hasar: ") + hasar.join(QStringLiteral(", "));
    h += satir(QStringLiteral("Çıkış"), htmlKacis(c));
  }
  if (k.donus)
    h += satir(QStringLiteral("Dönüş tutanağı"),
               htmlKacis(stok_ortak::trSayi(k.donus->km) + QStringLiteral(" km · yakıt ") + k.donus->yakit +
                         QStringLiteral("/8")));
  QStringList farklar;
  for (const auto &f : k.farklar) farklar << f.ad + QStringLiteral(": ") + tl(f.tutar);
  if (!farklar.isEmpty())
    h += satir(QStringLiteral("Ek ücretler"), htmlKacis(farklar.join(QStringLiteral("; "))));
  h += satir(QStringLiteral("Toplam"),
             QStringLiteral("<b>") + htmlKacis(tl(k.toplam)) + QStringLiteral("</b>"));
  h += QStringLiteral("</table>");

  // The second clause depends on the record: with yakitKademe it names the price of each missing
  // eighth, without it the sentence runs straight on to the comma.
  QString madde2 = QStringLiteral("Dönüşte eksik yakıt");
  if (k.yakitKademe) madde2 += QStringLiteral(" her 1/8 için ") + para::tlYazi(*k.yakitKademe);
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

  h += QStringLiteral("<div class=\"i\"><div><p class=\"b\">Kiraya veren</p><p>") + htmlKacis(k.firmaAdi) +
       QStringLiteral(
           "</p><div class=\"bos\"></div><p class=\"c\">İmza</p></div><div><p class=\"b\">Kiracı</p><p>") +
       htmlKacis(k.musteriAd) + QStringLiteral("</p>");
  // Without a signature an empty box of the same class as the lessor's takes its place. The
  // address goes into a quoted attribute, so it is escaped like the other values.
  if (imzaAdresi)
    h += QStringLiteral("<img src=\"") + htmlKacis(*imzaAdresi) + QStringLiteral("\" alt=\"Kiracı imzası\">");
  else
    h += QStringLiteral("<div class=\"bos\"></div>");
  // Closes three blocks: the renter's column, the signature block "i" and the page block "s"
  // opened right after the body tag. Changing the nesting above means changing this count.
  h += QStringLiteral("<p class=\"c\">İmza</p></div></div></div></body></html>");
  return h;
}

// kod and id are taken by value because the coroutine goes on after its caller has returned;
// references could dangle after the first wait.
QCoro::Task<> kiralamaSozlesmesiAc(QWidget *ekran, QString kod, Json id) {
  QPointer<QWidget> baglam(ekran);
  std::optional<kiralama_arka::SozlesmeKaydi> k;
  try {
    k = co_await kiralama_arka::kiralamaGetir(kod, id);
  } catch (...) {
    // Any failure reads as no rental: the message below says so.
    k.reset();
  }
  // The screen can be destroyed during the wait. The guarded pointer is then null, and the task
  // ends without a message or a dialog.
  if (!baglam) co_return;
  if (!k) {
    bilesenler::bildir(baglam, QStringLiteral("Kiralama bulunamadı."), false, 4000);
    co_return;
  }
  std::optional<QString> imza;
  if (k->imza) imza = co_await kiralama_arka::belgeAdresi(*k->imza);
  // Waiting for the signature's address gave the screen a second chance to go away, so the pointer
  // is checked again before it becomes the dialog's parent.
  if (!baglam) co_return;
  stok_web_kutusu::Secenekler s;
  s.html = sozlesmeHtml(*k, imza);
  s.yazdir = true;
  co_await stok_web_kutusu::webKutusu(baglam, QStringLiteral("Kiralama sözleşmesi"), s);
}

}  // namespace stok_kiralama_sozlesme
