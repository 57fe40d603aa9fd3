#include "ekranlar/baslangic.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWindow>

#include "ekranlar/ekranlar_arka.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/tekerlek_kurali.h"
#include "platform/bellek.h"
#include "platform/yasam_dongusu.h"
#include "servis/bildirim.h"
#include "servis/ses.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "veri/mesai_program_taslagi.h"
#include "veri/ozetli.h"
#include "zemvar/agac_dinle.h"
#include "zemvar/kalici_durum.h"

namespace baslangic {

bool turkceKur(QTranslator &cevirmen) {
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  const bool yuklendi =
      cevirmen.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (yuklendi) QApplication::installTranslator(&cevirmen);
  return yuklendi;
}

QCoro::Task<> hazirla(Oturum::Secenekler secenekler) {
  bellek::kur();
  // The emoji font behind the text font, and the wheel rule of every combo
  // box, spin box and slider: both once for the whole run.
  yazi_tipi::kur();
  tekerlek_kurali::kur();
  // 2. Device identity, the wrapped HTTP client, the restored sign-in.
  co_await Oturum::baslat(std::move(secenekler));
  // Realtime rides on the session's client and follows its tokens.
  ekranlar_arka::canliKur();
  // Calls queued by an earlier run go out as soon as their user is signed in,
  // not only when somebody saves the next order.
  cevrimdisi_kuyruk::oturumlaBaslat();
  // Per-user state of the data layer is forgotten at sign-out.
  Ozetli::baslat();
  cihaz_yetkisi::baslat();
  ogretici::baslat();
  merkez::baslat();
  // 3. Notifications: never fails.
  co_await Bildirim::baslat();
  // 4, 5. The stores of the event-sound settings and of the weekly-program drafts.
  co_await Ses::baslat();
  co_await ProgramTaslagi::baslat();
  // 6. The colour theme from the preference "tema".
  co_await tema::temaYukle();
  // 7. Persistent flags.
  co_await KaliciDurum::baslat();
  // 8. Live courier locations merged into tree streams, for the whole run.
  ekranlar_arka::canliKonumlariAc();
  // The location poll runs only while somebody looks at a window of ours;
  // with no window on screen yet the state is unknown and every tick polls.
  agac_dinle::onPlandaAyarla([]() -> std::optional<bool> {
    if (YasamDongusu::ortak().durum() == Qt::ApplicationActive) return true;
    for (QWindow *w : QGuiApplication::topLevelWindows())
      if (w->isVisible()) return false;
    return std::nullopt;
  });
}

}  // namespace baslangic
