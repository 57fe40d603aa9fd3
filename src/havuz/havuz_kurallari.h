// The pool page's rules that need no screen: the package kind of the column
// filters and the platform key of the rejection button (two different rules
// on purpose), the two columns with their order, filters and counters, the
// courier groups of the "Hazır" column, the feature switches of a courier
// screen and the shortcut strip.
#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

#include "kurallar/gecikme.h"
#include "ortak/ogeler/sayfa_kisayollari.h"
#include "platform/json.h"
#include "veri/havuz.h"

namespace havuz {

// "getir", "trendyol", "yemeksepeti", "migros" by the word the lower-cased
// text contains (in this order), else "dukkan".
QString paketTuru(const QString &platform);
// "trendyol" at the start, else "yemeksepeti", "getir", "migros" anywhere;
// else empty.
QString platformAnahtari(const QString &platform);

// A column move shown before the stream agrees.
struct BekleyenTasima {
  bool hazir = false;
  qint64 zaman = 0;
};

struct SutunFiltresi {
  bool gecikenler = false;
  QSet<QString> turler;
  bool operator==(const SutunFiltresi &) const = default;
};

struct Sutun {
  QList<HavuzPaketi> tum;       // before the filter
  QList<HavuzPaketi> suzulmus;  // after it
  int geciken = 0;              // filtered packages at kirmizi
};

struct Sutunlar {
  Sutun havuz;
  Sutun hazir;
};

// The own list with the pending moves applied (a copy whose "durum" and
// "hazirZamani" follow the move; id, courier and picked-up flag kept).
QList<HavuzPaketi> bekleyenleriUygula(const QList<HavuzPaketi> &paketler,
                                      const QHash<QString, BekleyenTasima> &bekleyenler);

Sutunlar sutunlar(const QList<HavuzPaketi> &kendi, const QList<HavuzPaketi> &yabancilar,
                  const QHash<QString, BekleyenTasima> &bekleyenler, const SutunFiltresi &havuzFiltresi,
                  const SutunFiltresi &hazirFiltresi, qint64 simdiMs);

// Packages of the whole "Hazır" column with a courier, by phone in order of
// first appearance; groups of fewer than two dropped.
QList<QPair<QString, QList<HavuzPaketi>>> kuryeGruplari(const QList<HavuzPaketi> &hazir);

// A page control is on without a feature map, and otherwise unless the map
// holds exactly false for its key.
bool ozellikAcik(const std::optional<Json> &ozellikler, const char *anahtar);

// The panel's page shortcuts: the one catalogue the kitchen screen offers too.
using Kisayol = sayfa_kisayollari::Kisayol;
inline const QList<Kisayol> &kisayolKatalogu() { return sayfa_kisayollari::hepsi(); }
// The strip: entries whose "ks_" + page is exactly true, never this page.
QList<Kisayol> kisayolSeridi(const std::optional<Json> &ozellikler);

// "Adisyon " + number (or "yok") + " ".
QString adisyonBasligi(const Json &ham);

}  // namespace havuz

namespace havuz {
using json::nesne;
}  // namespace havuz
