/*
 * Shows desktop notifications through the D-Bus notification service or, where that does not
 * answer, through a tray icon. baslat() picks the channel and raises _basladi; goster() calls it
 * whenever that flag is down, takes the next number and sends the text. The state sits in
 * variables of this namespace, so the whole process shares one channel and one counter.
 */
#include "servis/bildirim.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {

bool _basladi = false;
bool _dbus = false;
quint32 _sayac = 0;
Bildirim::Gosterici _sahteGosterici;
std::function<bool()> _sahteBaslatici;
QPointer<QSystemTrayIcon> _tepsi;

const QString _servis = QStringLiteral("org.freedesktop.Notifications");
const QString _yol = QStringLiteral("/org/freedesktop/Notifications");

// One asynchronous D-Bus call; completes with its reply message (or an error
// message), never blocks the event loop.
QCoro::Task<QDBusMessage> _cagir(QDBusMessage istek) {
  // A service that does not answer within 5 seconds ends in an error message instead of a wait
  // without end.
  QDBusPendingCall bekleyen = QDBusConnection::sessionBus().asyncCall(istek, 5000);
  auto *izleyici = new QDBusPendingCallWatcher(bekleyen);
  // A call that is already finished, such as one refused at once, is not waited for.
  if (!izleyici->isFinished()) co_await qCoro(izleyici, &QDBusPendingCallWatcher::finished);
  QDBusMessage cevap = izleyici->reply();
  izleyici->deleteLater();
  co_return cevap;
}

}  // namespace

bool Bildirim::basladi() { return _basladi; }
quint32 Bildirim::sonNumara() { return _sayac; }

// Lowers the flag so that the next call starts with the new functions, and the numbers begin at 1
// again.
void Bildirim::gostericiAyarla(Gosterici gosterici, std::function<bool()> baslatici) {
  _sahteGosterici = std::move(gosterici);
  _sahteBaslatici = std::move(baslatici);
  _basladi = false;
  _sayac = 0;
}

QCoro::Task<> Bildirim::baslat() {
  if (_basladi) co_return;
  try {
    if (_sahteBaslatici || _sahteGosterici) {
      // A display function without a starter counts as started.
      _basladi = _sahteBaslatici ? _sahteBaslatici() : true;
      co_return;
    }
    if (QDBusConnection::sessionBus().isConnected()) {
      const QDBusMessage cevap = co_await _cagir(
          QDBusMessage::createMethodCall(_servis, _yol, _servis, QStringLiteral("GetServerInformation")));
      // An error message is not a reply, so it falls through to the tray icon.
      if (cevap.type() == QDBusMessage::ReplyMessage) {
        _dbus = true;
        _basladi = true;
        co_return;
      }
    }
    if (QSystemTrayIcon::isSystemTrayAvailable() && qApp) {
      if (!_tepsi) {
        _tepsi = new QSystemTrayIcon(qApp);
        _tepsi->setIcon(qApp->windowIcon());
        _tepsi->setToolTip(QStringLiteral("Velnora"));
      }
      _tepsi->show();
      _basladi = true;
    }
  } catch (...) {
    // A missing notification service never stops the program.
  }
}

QCoro::Task<> Bildirim::goster(QString baslik, QString metin) {
  try {
    if (!_basladi) co_await baslat();
    // Counted before the check, so a notification that gets dropped uses up a number too.
    const quint32 numara = ++_sayac;
    if (!_basladi) co_return;
    if (_sahteGosterici) {
      _sahteGosterici(numara, baslik, metin);
      co_return;
    }
    if (_dbus) {
      QDBusMessage istek = QDBusMessage::createMethodCall(_servis, _yol, _servis, QStringLiteral("Notify"));
      // replaces_id 0: every notification stays beside the earlier ones.
      istek << QStringLiteral("Velnora") << quint32(0) << QString() << baslik << metin << QStringList()
            << QVariantMap() << qint32(-1);
      const QDBusMessage cevap = co_await _cagir(istek);
      if (cevap.type() != QDBusMessage::ReplyMessage) _basladi = false;  // try again next time
      co_return;
    }
    if (_tepsi) _tepsi->showMessage(baslik, metin);
  } catch (...) {
  }
}

namespace tablet_guncelleme {
QCoro::Task<> tabletGuncellemesiniDenetle() { co_return; }
}  // namespace tablet_guncelleme
