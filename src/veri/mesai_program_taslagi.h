// Unpublished weekly-program drafts, kept on this device: one entry of the
// preferences store per business and kind of staff, person key to the days
// that work (day name to start and end). The store is opened once at
// start-up, so that screens read drafts without waiting; every write that
// changes what is stored increments `degisti`, and every screen that shows
// drafts reads them again.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

#include "veri/gozlenen.h"
#include "zemvar/mesai.h"

class Tercihler;

// One person's draft: day name to (start, end); a missing day, or one whose
// start is "izin", is a day off.
using TaslakGunleri = QMap<QString, mesai::GunSaati>;
// The drafts of one key, in stored order: person key to days.
using Taslaklar = QList<QPair<QString, TaslakGunleri>>;

class ProgramTaslagi {
 public:
  // Opens the store once; a later call completes at once with the held store.
  static QCoro::Task<Tercihler *> baslat();
  static Tercihler *depo();

  // The drafts of a kind root ("firmalar", "calisanMutfak", "calisanSalon")
  // and business; nothing when the text cannot be read or the store is not
  // open yet. Never fails.
  static Taslaklar oku(const QString &kok, const QString &firmaKodu);
  // Replaces every draft of the key; an empty list removes it. A text equal
  // to the stored one stores nothing and signals nothing.
  static QCoro::Task<> yaz(QString kok, QString firmaKodu, Taslaklar taslaklar);
  // Sets one person's days (a person keeps the place it had), or removes the
  // person's draft when given nothing.
  static QCoro::Task<> kuryeYaz(QString kok, QString firmaKodu, QString kisi,
                                std::optional<TaslakGunleri> gunler);
  static QString _anahtar(const QString &kok, const QString &firmaKodu);
  // The compact JSON text of drafts; days in week order.
  static QString _metin(const Taslaklar &taslaklar);

  // Incremented after every write that changed what is stored.
  static GozlenenSayac &degisti();
};

// The days of `kisi` in `taslaklar`, or nothing.
std::optional<TaslakGunleri> taslakGunleri(const Taslaklar &taslaklar, const QString &kisi);
