// Speech input and read-aloud. Recognition and speech output run in a browser
// engine on the speech page of the loopback server: first in a hidden page of
// the program's own window (Qt WebEngine); where recognition does not work
// there, in a small application window of a Chromium-type browser found on
// this computer, and from then on straight there. Reading aloud always uses
// the hidden page.
//
// Also the registry of open microphones: which microphone is listening and
// how to stop it (voice calls enter themselves too).
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "platform/json.h"
#include "servis/sayfa_koprusu.h"
#include "veri/gozlenen.h"

class CanliSaati;
class QWidget;
class Tercihler;

struct SayfaMesaji {
  Json deger;
};

// A hidden page of the loopback server: a 1 × 1 view at the top left of the
// window of the calling screen, behind everything and ignoring the pointer,
// talking to the program through the web channel.
class GizliSayfa : public QObject {
  Q_OBJECT
 public:
  // Starts the loopback server, makes the page and loads `yol`. Fails with
  // "Sayfa kapandı" when the calling screen closed meanwhile. Waiting for the
  // page to report ready is the caller's business.
  static QCoro::Task<GizliSayfa *> ac(QWidget *baglam, QString yol = QStringLiteral("/dinle"));

  // Posts a message (a JSON object as text) to the page.
  void gonder(const Json &mesaj);
  QWebEnginePage *sayfa() const;
  QWebEngineView *gorunum() const { return gorunum_; }

 Q_SIGNALS:
  // A message of the page, decoded (values that are not JSON arrive discarded).
  void mesaj(const SayfaMesaji &m);

 private:
  GizliSayfa(QWidget *pencere, const QString &yol);
  QPointer<QWebEngineView> gorunum_;
  SayfaKoprusu *kopru_ = nullptr;
};

// The registry of open microphones; replaced as a whole on every change.
class AcikMikrofonlar : public QObject {
  Q_OBJECT
 public:
  using Harita = QMap<QString, std::function<void()>>;
  const Harita &deger() const { return deger_; }
  void ayarla(Harita yeni) {
    deger_ = std::move(yeni);
    Q_EMIT degisti();
  }
 Q_SIGNALS:
  void degisti();

 private:
  Harita deger_;
};

// An observable flag.
using GozlenenBayrak = GozlenenMantik;

namespace ses_tanima {
// The permission handler of every view that shows a local page: only the
// microphone, and only for the loopback server's own origin.
bool sesIzni(const QUrl &adres, QWebEnginePage::Feature tur);
// Answers the permission requests of `sayfa` with sesIzni.
void izinleriBagla(QWebEnginePage *sayfa);

AcikMikrofonlar *acikMikrofonlar();
void mikrofonAcildi(const QString &ad, std::function<void()> durdur);
void mikrofonKapandi(const QString &ad);
}  // namespace ses_tanima

struct TanimaSonucu {
  QString hata;  // an error code, empty when none
  QString metin;
};

class SesTanima {
 public:
  using Metin = std::function<void(QString)>;

  // One recognition. `sonuc` is called exactly once (empty text when nothing
  // was recognised), `hata` at most once and before it, `ara` with running
  // transcripts and once more with empty text at the end. Nothing is called
  // when the calling screen closed before listening began; a call while a
  // recognition runs returns at once.
  static QCoro::Task<> dinle(QWidget *baglam, QString ad, Metin sonuc, Metin hata, Metin ara = {},
                             bool surekli = false);
  static void durdur();
  // Reads a text aloud; completes when reading ended, was cut off, or after at
  // most 180 s. Never fails.
  static QCoro::Task<> oku(QWidget *baglam, QString metin);
  static void okumayiKes();
  static GozlenenBayrak *dinliyor();

  // The user text for an error code.
  static QString hataMetni(const QString &kod);

  // Tests and the platform's edges ------------------------------------------
  struct Sureler {
    int hazir = 15000;
    int gizliTek = 12000, gizliSurekli = 20000;
    int pencereTek = 120000, pencereSurekli = 600000;
    int okuma = 180000;
  };
  static void _sureler(const Sureler &s);
  // The clock of the hidden page's listening limit (gizliTek, gizliSurekli)
  // for the recognitions started from now on; nullptr: Qt timers. It must
  // outlive the recognitions it times.
  static void _saatAyarla(CanliSaati *saat);
  // Starts the browser of the application window; true when it started. The
  // default starts the program directly (no shell) without waiting for it.
  using Baslatici = std::function<bool(const QString &program, const QStringList &argumanlar)>;
  static void _baslaticiAyarla(Baslatici b);
  // The browser programs tried, in order (names on PATH or full paths).
  static void _tarayicilarAyarla(QStringList programlar);
  static QStringList _tarayicilar();
  static GizliSayfa *_gizliSayfa();
  // Forgets the hidden page (tests start anew).
  static void _sifirla();
  // The messages of the hidden page.
  static QObject *_olaylar();
};

// The broadcast of the hidden page's messages (each a JSON object with "tur").
class GizliSayfaOlaylari : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void geldi(const SayfaMesaji &olay);
};
