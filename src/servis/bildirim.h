// Desktop notifications for events the user should see even when the window
// is in the background. On this platform: the freedesktop notification
// service over D-Bus, else the tray icon's message. A notification that
// cannot be shown is silently dropped; nothing depends on it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class Bildirim {
 public:
  // Prepares the service; never fails. A failure is retried by the next call.
  static QCoro::Task<> baslat();
  // Shows a notification with a new number, so none replaces an earlier one.
  static QCoro::Task<> goster(QString baslik, QString metin);

  static bool basladi();
  static quint32 sonNumara();

  // Tests: replaces the real service. The function receives the number, the
  // title and the text, and answers whether it was shown.
  using Gosterici = std::function<bool(quint32 numara, const QString &baslik, const QString &metin)>;
  static void gostericiAyarla(Gosterici gosterici, std::function<bool()> baslatici = {});
};

namespace tablet_guncelleme {
// The tablet update check: on this platform it completes at once and does nothing.
QCoro::Task<> tabletGuncellemesiniDenetle();
}  // namespace tablet_guncelleme
