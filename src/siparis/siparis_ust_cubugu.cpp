/*
 * Lays out the bar's buttons in one row, in two shapes chosen by `genis`: equal stretching
 * buttons, or small ones of fixed size. The other buttons bring their own behaviour; only the
 * WhatsApp button is styled and wired here.
 */
#include "siparis/siparis_ust_cubugu.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>

#include "ortak/ogeler/renk.h"
#include "ortak/ses/ses_ayarlari.h"
#include "ortak/ses/ses_mikrofon.h"
#include "platform/ayarlar.h"
#include "siparis/telefon_dugmesi.h"
#include "siparis/yazici_dugmesi.h"
#include "tema/tema.h"

namespace siparisler {
QString whatsappAdresi() { return ayarlar::whatsappWebAdresi(); }
}  // namespace siparisler

SiparisUstCubugu::SiparisUstCubugu(QString kod, bool genis, Soylendi soylendi, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("siparisUstCubugu"));
  auto *y = new QHBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(genis ? 6 : 8);
  // Without a callback there is nobody to take the spoken text, so the microphone is left out.
  if (soylendi) {
    auto *m = new SiparisMikrofonu(std::move(soylendi), genis, this);
    y->addWidget(m, genis ? 1 : 0);
  }
  y->addWidget(new TelefonDugmesi(kod, genis, this), genis ? 1 : 0);
  // The sound button appears in the compact bar only.
  if (!genis)
    y->addWidget(new BirimSesDugmesi({QStringLiteral("siparis"), QStringLiteral("telefon")}, 44, this));
  auto *wa = new QToolButton(this);
  wa->setObjectName(QStringLiteral("whatsapp"));
  wa->setText(QStringLiteral("💬"));
  wa->setToolTip(
      QStringLiteral("WhatsApp'ı aç (mesajların kendiliğinden okunması WhatsApp Business bağlantısıyla, "
                     "şirket kurulunca)"));
  wa->setCursor(Qt::PointingHandCursor);
  // In the compact bar the radius of 22 is half of the 44 pixel side, which makes the button a
  // circle; the wide one has corners of 12.
  tema::stilVer(
      wa, QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:%3px;font-size:16pt;}")
              .arg(tema::css(tema::Rol::siparisWhatsapp), renk::css(renk::Rol::markaUstu))
              .arg(genis ? 12 : 22));
  if (genis) {
    wa->setMinimumHeight(56);
    wa->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    wa->setFixedSize(44, 44);
  }
  // The address is asked for at the click, not when the bar is built.
  connect(wa, &QToolButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(siparisler::whatsappAdresi())); });
  y->addWidget(wa, genis ? 1 : 0);
  y->addWidget(new YaziciDugmesi(genis, this), genis ? 1 : 0);
}
