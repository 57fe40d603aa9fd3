/*
 * Turns phone numbers, ratings and site texts into the forms the firm search shows or opens, and
 * builds a row of contact buttons from them. The functions of teslim_bolge keep no state between
 * calls; UlasmaDugmeleri settles in its constructor which number serves WhatsApp and adds buttons
 * for the ways that are there. A press on WhatsApp or on the call button opens a link through
 * acBekleme, records a reminder and then tells the host through bildir_. Neither the link nor the
 * reminder is waited for, and a failure of either is dropped.
 */
#include "ortak/teslim/teslim_bolge.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "tema/teslim_bolge_renkleri.h"
#include "veri/bolge_firmalari.h"

using ogeler::Rol;

namespace teslim_bolge {

QString sadeTel(const QString &metin) {
  QString s;
  // Compared with '0' to '9' by hand because QChar::isDigit also accepts the digits of other
  // scripts.
  for (const QChar c : metin)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) s += c;
  return s;
}

// A text without a scheme fails too. As this is a coroutine, the exception reaches whoever awaits
// the task, not the line that calls it.
QCoro::Task<bool> ac(QString baglanti) {
  const QUrl adres(baglanti, QUrl::StrictMode);
  if (!adres.isValid() || adres.scheme().isEmpty())
    throw std::runtime_error("Bağlantı açılamadı: " + baglanti.toStdString());
  co_return QDesktopServices::openUrl(adres);
}

void acBekleme(const QString &baglanti) {
  // The lambda captures nothing and gets the text as a parameter: parameters live in the
  // coroutine's frame, while captures would end with the lambda object when acBekleme returns.
  auto is = [](QString b) -> QCoro::Task<> {
    try {
      co_await ac(std::move(b));
    } catch (...) {
      // a link that cannot be opened changes nothing on the screen, by design
    }
  };
  is(baglanti);
}

bool sabitHat(const QString &tel) {
  // "0212 111 22 33" becomes "02121112233": the optional 0, then ten digits beginning with 2, so a
  // landline. "0532 111 22 33" has a 5 in that place and does not match.
  static const QRegularExpression desen(QStringLiteral("^(90)?0?[234]\\d{9}$"));
  return desen.match(sadeTel(tel)).hasMatch();
}

QString waNo(const QString &tel) {
  QString d = sadeTel(tel);
  if (d.startsWith(QLatin1Char('0'))) d = QStringLiteral("90") + d.mid(1);
  // "5321234567" has ten digits and gets the 90. A number that already reads "905321234567" has
  // twelve and stays, as do ten digits that begin with 90.
  if (d.size() == 10 && !d.startsWith(QLatin1String("90"))) d = QStringLiteral("90") + d;
  return d;
}

QString yildiz(const std::optional<bolge_firmalari::Puan> &puan) {
  if (!puan) return {};
  QString ort = puan->ort;
  ort.replace(QLatin1Char('.'), QLatin1Char(','));
  return QStringLiteral("★ ") + ort + QStringLiteral(" (") + puan->sayi + QLatin1Char(')');
}

QString yildiz(const Json &puan) { return yildiz(bolge_firmalari::puan(puan)); }

QString whatsappBaglantisi(const QString &no, const QString &mesaj) {
  // The five characters listed are left as they are, because encodeURIComponent leaves them too
  // while toPercentEncoding would encode them.
  return ayarlar::whatsappSohbetAdresi() + no + QStringLiteral("?text=") +
         QString::fromLatin1(QUrl::toPercentEncoding(mesaj, "!*'()"));
}

QString siteAdresi(const QString &site) {
  const QUrl u(site, QUrl::StrictMode);
  const QString sema = u.scheme().toLower();
  if (u.isValid() && (sema == u"http" || sema == u"https") && !u.host().isEmpty() &&
      site.startsWith(sema, Qt::CaseInsensitive))
    return site;
  // "." and ".." would be dot segments, which a browser resolves out of
  // "/s/" (an encoded dot is decoded back): such a text opens nothing.
  const QString parca = QString::fromLatin1(QUrl::toPercentEncoding(site));
  if (parca == u"." || parca == u"..") return {};
  return ayarlar::webAdresi() + QStringLiteral("/s/") + parca;
}

QString haritadaAraAdresi(const QString &metin) {
  return ayarlar::haritaBaglantiAdresi() + QStringLiteral("/maps/search/?api=1&query=") +
         QString::fromLatin1(QUrl::toPercentEncoding(metin));
}

QString webdeAraAdresi(const QString &metin) {
  // The added word means "near me"; it is joined before the encoding, so its space and its Turkish
  // letters are encoded as well.
  return ayarlar::webAramaAdresi() + QStringLiteral("/search?q=") +
         QString::fromLatin1(QUrl::toPercentEncoding(metin + QStringLiteral(" yakınımda")));
}

}  // namespace teslim_bolge

namespace {
QString bosDegil(const std::optional<QString> &s) { return s.value_or(QString()); }
}  // namespace

UlasmaDugmeleri::UlasmaDugmeleri(Hedef hedef, std::function<void()> siparis,
                                 std::function<void()> baglantiIste, std::function<void(QString)> bildir,
                                 QWidget *ust)
    : QWidget(ust), h_(std::move(hedef)), bildir_(std::move(bildir)) {
  setObjectName(QStringLiteral("UlasmaDugmeleri"));
  const QString tel = bosDegil(h_.telefon);
  const QString wa = bosDegil(h_.whatsapp);
  // A WhatsApp number that was given wins without a landline test. The phone number stands in for
  // it only when it is no landline: with just "0212 111 22 33" there is a call button and no
  // WhatsApp button.
  wa_ = !wa.isEmpty() ? wa : (!tel.isEmpty() && !teslim_bolge::sabitHat(tel) ? tel : QString());
  // A site that would not stay under "/s/" counts as none.
  const QString site = teslim_bolge::siteAdresi(bosDegil(h_.site)).isEmpty() ? QString() : bosDegil(h_.site);
  auto *akis = new ogeler::AkisDuzeni(this, 6);
  auto dugme = [this, akis](const QString &metin, const char *ad, Rol rol, std::function<void()> eylem) {
    auto *b = new QPushButton(metin, this);
    b->setObjectName(QString::fromLatin1(ad));
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rol(b, rol, QStringLiteral("font-size:13px;padding:4px 10px;"));
    connect(b, &QPushButton::clicked, this, [e = std::move(eylem)] { e(); });
    akis->addWidget(b);
    return b;
  };
  // An empty siparis or baglantiIste leaves its button out, so a host switches off a way by
  // passing no function.
  if ((h_.bagli || h_.urunVar) && siparis)
    dugme(QStringLiteral("Uygulamadan sipariş (takipli)"), "uygulamadanSiparis", Rol::birincil, siparis);
  if (!site.isEmpty())
    dugme(QStringLiteral("Sitesinden sipariş"), "sitedenSiparis", Rol::cizgili,
          [site] { teslim_bolge::acBekleme(teslim_bolge::siteAdresi(site)); });
  if (!wa_.isEmpty()) {
    auto *b = dugme(QStringLiteral("WhatsApp"), "whatsapp", Rol::sessiz, [this] { whatsappYaz(); });
    b->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:6px;font-size:13px;"
                       "padding:4px 10px;background:%2;}")
            .arg(teslim_bolge_renkleri::css(teslim_bolge_renkleri::R::whatsapp),
                 tema::css(tema::Rol::yuzey)));
  }
  if (!tel.isEmpty())
    dugme(QStringLiteral("Ara") + (teslim_bolge::sabitHat(tel) ? QStringLiteral(" · sabit hat") : QString()),
          "ara", Rol::sessiz, [this] { ara(); });
  if (!h_.bagli && baglantiIste)
    dugme(QStringLiteral("Bağlantı iste"), "baglantiIste", Rol::sessiz, baglantiIste);
  // Only site, WhatsApp and phone count here, so this line can stand beside the order button or
  // the link request.
  if (site.isEmpty() && wa_.isEmpty() && tel.isEmpty()) {
    auto *l = new QLabel(QStringLiteral("İletişim bilgisi yok."), this);
    l->setObjectName(QStringLiteral("iletisimYok"));
    ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
    akis->addWidget(l);
  }
}

void UlasmaDugmeleri::hatirlat(const QString &kanal, const QString &no) {
  // Not waited for: a reminder that could not be recorded changes nothing.
  auto is = [](QString f, QString kod, QString ad, QString k, QString tel) -> QCoro::Task<> {
    try {
      co_await bolge_firmalari::hatirlat(std::move(f), std::move(kod), std::move(ad), std::move(k),
                                         std::move(tel));
    } catch (...) {
      // the reminder only helps: the message was opened all the same
    }
  };
  is(h_.isletmeKodu, h_.kod.value_or(QString()), h_.ad, kanal, no);
}

void UlasmaDugmeleri::whatsappYaz() {
  const QString selam = QStringLiteral("Merhaba, ") + h_.isletmeAdi +
                        QStringLiteral(" olarak sizden sipariş vermek istiyoruz.");
  // Needs a non-empty wa_, which holds for the button since it is made only then. The link uses
  // the number in WhatsApp form, the reminder the number as it was given.
  teslim_bolge::acBekleme(teslim_bolge::whatsappBaglantisi(teslim_bolge::waNo(wa_), selam));
  hatirlat(QStringLiteral("whatsapp"), wa_);
  if (bildir_)
    bildir_(h_.ad +
            QStringLiteral(": WhatsApp açıldı. 15 dakika içinde cevap gelmezse burada hatırlatılır."));
}

void UlasmaDugmeleri::ara() {
  const QString tel = bosDegil(h_.telefon);
  teslim_bolge::acBekleme(QStringLiteral("tel:") + teslim_bolge::sadeTel(tel));
  hatirlat(QStringLiteral("telefon"), tel);
  // Shows the number as it was given, for dialling by hand on a device that can call.
  if (bildir_)
    bildir_(h_.ad + QStringLiteral(": ") + tel +
            (teslim_bolge::sabitHat(tel) ? QStringLiteral(" (sabit hat; WhatsApp yok)") : QString()) +
            QStringLiteral(". Arama bu cihazdan yapılamıyorsa numarayı telefondan çevirin."));
}
