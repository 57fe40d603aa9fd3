// Digest-cached summaries: large, rarely changing summaries (a courier's
// profile, the signed-in courier's own profile, a firm's profile) kept with
// the backend's digest in the local preferences, so a screen can show the
// stored copy at once (`onbellek`) and then ask whether it changed (`oku`);
// an unchanged summary costs one small request.
//
// Kinds and codes: "kurye_profili" + the courier's phone, "kurye_profilim"
// without a code, "firma_profili" + the business code. The copy of (tur, kod)
// is the preference "ozetli_" + tur + "_" + kod (nothing after the last
// underscore without a code), holding the JSON text of {ozet, veri}.
//
// The copies survive a restart and are removed at every sign-out. Start-up
// must call `Ozetli::baslat()` once, right after `Oturum::baslat()`: the
// sign-out clean-up is registered there, so that copies left by an earlier
// run are removed by the first sign-out of this run even when no screen
// used a summary in between.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "platform/json.h"

class Tercihler;

class Ozetli {
 public:
  Ozetli() = delete;

  // Registers the sign-out clean-up (once per run; later calls do nothing).
  static void baslat();

  // Asks "profil_ozetli" with the local digest; gives the summary map, or
  // nothing (a null answer, or a summary that is not a map). Errors of the
  // procedure, and an answer that is neither null nor a map, reach the caller.
  static QCoro::Task<std::optional<Json>> oku(QString tur, std::optional<QString> kod = std::nullopt);
  // The local copy's summary when it is a map; no backend call.
  static QCoro::Task<std::optional<Json>> onbellek(QString tur, std::optional<QString> kod = std::nullopt);

  static QString _anahtar(const QString &tur, const std::optional<QString> &kod);
  // The local copy {ozet, veri}, or nothing when missing or unreadable.
  static std::optional<Json> _kayit(const QString &tur, const std::optional<QString> &kod);
  // The sign-out clean-up: removes every preference beginning with "ozetli_".
  static QCoro::Task<> _temizle();

 private:
  static Tercihler &_t();
};
