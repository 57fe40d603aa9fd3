// Event sounds: every subsystem calls Ses::olay with an event name; the sound
// chosen on this computer is synthesised in memory and played. The choices,
// the volume and the mute switch live in this computer's preferences store.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "veri/gozlenen.h"

class Tercihler;

struct SesSecenegi {
  QString ad, id;
};
struct SesOlayi {
  QString ad, birim, olay, varsayilan;
};
struct SesTonu {
  double t = 0, d = 0, f = 0;
  std::optional<double> f2;
  QString tip;
};

// The change counter of the sound preferences; open settings screens redraw.
using SesDegisimi = GozlenenSayac;

class TstSes;

class Ses {
 public:
  static constexpr int ornekHizi = 22050;

  static const QList<SesSecenegi> &sesSecenekleri();
  static const QList<SesOlayi> &sesOlaylari();
  // The tones of a sound, or nothing ("sessiz" and unknown ids).
  static const QList<SesTonu> *sesTonlari(const QString &id);

  // Opens the store once; a later call completes at once with the held store.
  static QCoro::Task<Tercihler *> baslat();
  static Tercihler *depo();

  static void olay(const QString &olayAdi);
  static void cal(const QString &sesId, bool acil = false);
  static QString secili(const QString &olayAdi);
  static int duzey();
  static bool kapali();
  static QCoro::Task<> kaydet(QString olayAdi, QString sesId);
  static QCoro::Task<> kapaliKaydet(bool kapali);
  static QCoro::Task<> duzeyKaydet(int duzey);
  static SesDegisimi *degisti();

  // What the last Ses::cal handed to the output (tests): its cache key and
  // image; empty when nothing was played yet. `_calinanSayisi` counts them.
  static QString _sonAnahtar();
  static QByteArray _sonGoruntu();
  static int _calinanSayisi();
  // Tests: a store of their own instead of the program's.
  static void _depoAyarla(Tercihler *depo);

 private:
  friend class ::TstSes;
  // Synthesis (pure).
  static QByteArray wav(const QList<SesTonu> &tonlar, double tepe);
  static QByteArray sirenUret();
  static QByteArray wavYaz(const std::vector<double> &ornekler);
};
