// Headquarters state: the one copy per program run of what the backend says
// about the account's headquarters ("merkez_durumum"), the headquarters mode
// of the panel, who may run the headquarters on this computer, the
// preference "merkezCihazi" that marks a headquarters computer, and the
// operations that change the structure (each returns the whole new state,
// which is published at once).
//
// At sign-out the state, the shared read and the mode are forgotten, so that
// the next user on this computer never sees the previous user's
// headquarters; answers that arrive after the sign-out are dropped.
//
// The lookups of a headquarters state are pure functions in `veri/merkez.h`
// (`merkez_agaci.cpp`): the node and business lists, the kind rule
// `merkezTuru`, the target kind `hedefTuru`, the labels, the lenient
// `sayiOlarak`, the whole-lira text `_tl` and the schema tree `agacKur`. Values
// compare as received (nlohmann's equality: 3 matches 3.0, never "3"). The tree
// descends only from nodes without a parent and never revisits a node already
// on the path, so a cycle or a repeated id in the backend's answer cannot
// recurse without end. `merkezListe` keeps the map items of a list answer.
// `merkezdenYenile` is the counter the branch's messages raise.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "veri/gozlenen.h"

namespace merkez {

// The state: nothing before the first read, then always a map.
GozlenenJson &merkezDurumu();
// True while the panel shows the headquarters menu and page.
GozlenenMantik &merkezModu();

// The place chosen on the sign-in screen of a headquarters computer
// ("merkez" or "isletme"), consumed by the first panel opening.
std::optional<QString> girisSecimi();
void girisSecimiAyarla(std::optional<QString> secim);

// The shared read of the state; concurrent callers without `yenile` share one
// call. Never fails: a failed or malformed answer is {"acik": false}.
QCoro::Task<Json> merkezOku(bool yenile = false);

bool merkezAcik();
// Whether the account may run the headquarters on this computer.
bool merkezSahibiMi(const std::optional<Json> &durum);
// The same with the current state.
bool merkezSahibiMi();
// Whether this panel opening starts in headquarters mode (asked only when
// merkezSahibiMi holds).
bool merkezIlkAcilis();

// Mirrors "acik" and "buCihaz" of a state into the preference "merkezCihazi".
QCoro::Task<> merkezCihaziYaz(Json durum);
QCoro::Task<bool> merkezCihaziMi();

// What the headquarters restricts for one business ("merkez_kisitim"): an
// empty map when the business belongs to no headquarters.
struct Kisit {
  Json ham = Json::object();
  // The sections the headquarters closed ("kapali", texts).
  QStringList kapali;
  // The business is run by someone else's headquarters, under a relation
  // ("iliski", e.g. "bayi") that may be a franchise.
  bool disSahip = false;
  QString iliski;
  bool franchise = false;

  // Whether any restriction was answered (the map is not empty).
  bool kisitli() const { return !ham.empty(); }
  // Nothing for an answer that is no map.
  static std::optional<Kisit> oku(const Json &cevap);
};
// Reads the restrictions of `kod`; failures reach the caller, an answer that
// is no map gives nothing.
QCoro::Task<std::optional<Kisit>> kisitOku(QString kod);

// Whether a business belongs to a headquarters.
QCoro::Task<bool> subeMerkezde(QString kod);

// Leaves headquarters mode and, when another business was chosen, remembers
// it and asks the sign-in gate to check again.
QCoro::Task<> isletmeyeGir(QString secilenKod, QString acikKod);

// ---- Changing operations: the new state; failures reach the caller ----
QCoro::Task<Json> merkezGecis(QString ad);
QCoro::Task<Json> dugumSil(qint64 id);

struct DugumBilgisi {
  std::optional<qint64> id;
  std::optional<qint64> ust;
  std::optional<QString> tur;
  std::optional<QString> ad;
  std::optional<QString> firma;
  std::optional<QString> iliski;
  std::optional<bool> franchise;
};
// The argument map of "merkez_dugum_kaydet": all eight keys, null where not given.
Json dugumArgumanlari(const DugumBilgisi &d);
QCoro::Task<Json> dugumKaydet(DugumBilgisi d);
QCoro::Task<Json> adDegistir(QString kod, QString ad);
QCoro::Task<Json> kisitKaydet(qint64 id, QStringList bolumler);
QCoro::Task<Json> tekSubeyeDon();

// ---- Lookups over a state (pure but merkezListe) ----

// The map items of a list procedure's answer, in order; an empty list for
// any other answer. Failures of the call reach the caller.
QCoro::Task<QList<Json>> merkezListe(QString yordam, std::optional<Json> argumanlar = std::nullopt);
// The map items of "dugumler" and "isletmeler" (a missing list is empty).
QList<Json> merkezDugumleri(const Json &durum);
QList<Json> merkezIsletmeleri(const Json &durum);
// The section nodes ("tur" "bolum"), in node order.
QList<Json> merkezBolumleri(const Json &durum);
// The first node placing the business `kod`; a null value when none does.
Json isletmeDugumu(const Json &durum, const QString &kod);
// The kind of a business: "subeler", "bayiler", "franchise" or "farkli".
QString merkezTuru(const Json &durum, const QString &kod);
// The label of a relation key ("sube", "bayi", "farkli"; anything else is "Şube").
QString iliskiEtiketi(const QString &iliski);
// The relation label of a business (a map with "kod"), " · franchise" added
// for a franchise.
QString turEtiketi(const Json &durum, const Json &isletme);
// A whole number from a number (cut toward zero) or a text of one; nothing
// for anything else.
std::optional<qint64> sayiOlarak(const Json &deger);
// The target kind of a business for the headquarters jobs: "franchise",
// "bayi", the node's relation text, or "sube" without node or relation.
QString hedefTuru(const Json &durum, const QString &kod);
// The label of a headquarters role: "Sahip", "Genel müdür", "Bölüm
// müdürü"; any other value unchanged.
QString rolEtiketi(const QString &rol);

// One item of the schema tree: a node with its business, or a business that
// no node places (no node, no children).
struct AgacOgesi {
  Json dugum;    // null for a business without node
  Json isletme;  // null for a section
  QList<AgacOgesi> altlar;
};
// The top level of the schema tree. Nodes whose parent is missing, whose
// parents form a cycle, or business nodes whose business is unknown are left
// out with everything below them; businesses no node places follow at the
// end. A repeated node id is visited once per path.
QList<AgacOgesi> agacKur(const Json &durum);

// Raised after every answer to a headquarters message, so that the
// messages strip of a branch reads again.
GozlenenSayac &merkezdenYenile();

// Registers the sign-out clean-up. Start-up calls it once, after
// Oturum::baslat.
void baslat();

}  // namespace merkez
