// The backend session of the program: starts the data layer with this
// device's identity, signs users in and out, calls the sign-in edge function
// "giris", answers who is signed in and hands out fresh tokens.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "zemvar/giris_hatasi.h"

class ArkaUcIstemcisi;
class GizliDepo;

// The two streams of the session. A new listener reads `Oturum::acik()` for
// the latest state (or uses Oturum::degisimDinle, which delivers it first).
class OturumOlaylari : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  // One value for every sign-in state change: true while a session exists.
  void degisti(bool acik);
  // One event for every token refresh (automatic or by tazeJetonlar).
  void jetonYenilendi();
};

struct JetonCifti {
  QString erisim;
  QString yenileme;
};

class Oturum {
 public:
  using Kanca = std::function<QCoro::Task<>()>;

  // What start-up may change (tests): everything empty takes the build's
  // settings, the program's secret store and the system clock.
  struct Secenekler {
    QString adres;
    QString anahtar;
    GizliDepo *depo = nullptr;
    std::function<qint64()> saat;   // epoch ms
    int yenilemeAraligiMs = 30000;  // auto-refresh tick
    int zamanAsimiMs = 30000;
  };

  static QCoro::Task<> baslat();
  static QCoro::Task<> baslat(Secenekler secenekler);
  // Ends the session layer without signing out (program end, tests).
  static void kapat();

  static QCoro::Task<> girisYap(QString kimlik, QString sifre);
  static QCoro::Task<Json> fonksiyon(Json govde);
  static QCoro::Task<Json> sifreSifirla(QString kimlik);
  static QCoro::Task<> cikis();

  // The sign-out hooks, run in the order added; append once on first use.
  static QList<Kanca> &cikistaTemizle();

  static bool acik();
  static std::optional<QString> uid();
  static std::optional<QString> eposta();
  static bool sifresizMerkezHesabi();
  static QCoro::Task<std::optional<JetonCifti>> tazeJetonlar();

  static OturumOlaylari *olaylar();
  // Calls `dinleyici` with the current state at once, then on every change,
  // for as long as `baglam` lives.
  static void degisimDinle(QObject *baglam, std::function<void(bool)> dinleyici);

  // The initialised backend client (nothing before baslat).
  static ArkaUcIstemcisi *istemci();

  // Invalid credentials of the auth service.
  static bool _gecersiz(const std::exception &hata);
};
