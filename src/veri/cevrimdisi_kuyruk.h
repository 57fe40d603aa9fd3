// The offline queue: saving an order, a counter sale or a payment must not be
// lost when the computer has no connection.
//
// Every call carries a client-made "istemci_id" (a random UUID v4) that stays
// the same for every replay, so the backend's "_tekil" procedures can tell a
// call they already carried out. A call that fails for a network reason is
// kept in the preference "cevrimdisiKuyruk" (written whole and atomically on
// every change, so a crash at any moment leaves the old or the new list) and
// replayed until the backend accepts it (it is deleted) or refuses it (it is
// kept as failed with the refusal text until the user deletes it).
//
// An entry remembers the user who queued it ("kullanici") and is replayed
// only while that user is signed in; other users' entries stay pending, over
// sign-outs and restarts. Entries without a user (stored by older versions,
// or queued while nobody was signed in) go out under whoever is signed in.
//
// Everything runs on the user-interface thread; every change of the stored
// list is one synchronous read-modify-write, so concurrent passes and direct
// calls never lose each other's changes.
#pragma once
#include <qcoro/qcorotask.h>

#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include "platform/json.h"

namespace cevrimdisi_kuyruk {

// The queue state that the cash register's queue chip shows.
struct KuyrukDurumuDegeri {
  QList<Json> bekleyen;      // stored entries without "hata", in stored order
  bool cevrimici = true;     // the last call through the queue reached the backend
  bool esitleniyor = false;  // a replay pass is running
  QList<Json> hatali;        // stored entries with "hata"
};

// One app-wide observable value; `degisti` follows every change.
class KuyrukDurumu : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  const KuyrukDurumuDegeri &deger() const { return deger_; }
  void ayarla(KuyrukDurumuDegeri yeni);

 Q_SIGNALS:
  void degisti();

 private:
  KuyrukDurumuDegeri deger_;
};

KuyrukDurumu &kuyrukDurumu();

// Exactly one of the two is set.
struct KuyrukSonucu {
  std::optional<Json> kuyrukta;  // the stored entry: the call waits for a replay
  std::optional<Json> veri;      // the procedure's result (may be a JSON null)
};

// Calls the operation's "_tekil" procedure ("siparis_gir", "kasa_satisi",
// "siparis_odeme_al_ayrintili") at once; a network failure stores the call
// and gives `kuyrukta`. Any other failure (also an unknown operation) reaches
// the caller unchanged and stores nothing.
QCoro::Task<KuyrukSonucu> kuyrukluCagir(QString islem, Json parametreler, QString ozet, Json tutar);

// The queued operations, one writer each for the screens that make them.
inline QCoro::Task<KuyrukSonucu> siparisGir(Json parametreler, QString ozet, Json tutar) {
  return kuyrukluCagir(QStringLiteral("siparis_gir"), std::move(parametreler), std::move(ozet),
                       std::move(tutar));
}
inline QCoro::Task<KuyrukSonucu> kasaSatisi(Json parametreler, QString ozet, Json tutar) {
  return kuyrukluCagir(QStringLiteral("kasa_satisi"), std::move(parametreler), std::move(ozet),
                       std::move(tutar));
}
inline QCoro::Task<KuyrukSonucu> odemeAl(Json parametreler, QString ozet, Json tutar) {
  return kuyrukluCagir(QStringLiteral("siparis_odeme_al_ayrintili"), std::move(parametreler), std::move(ozet),
                       std::move(tutar));
}

// Starts the periodic replay once per run (later calls do nothing): refreshes
// the state from storage and runs one pass at once.
void kuyruguBaslat();

// Start-up: starts the queue as soon as a user is signed in (the restored
// sign-in at once), so that entries of an earlier run go out without anybody
// saving anything; every later sign-in runs a pass for that user's entries.
// Once per run; later calls do nothing.
void oturumlaBaslat();

// One replay pass now; does nothing while a pass runs. Entries of a user who
// is not signed in are skipped.
QCoro::Task<> kuyruguGonder();

// Deletes the stored entry with this id (the failed ones are offered for
// deletion) and refreshes the state.
QCoro::Task<> hataliKaydiSil(QString id);

// True for a failure that counts as having no connection: no answer at all
// (connection, time-out, TLS), or a gateway code 502..504 or 520..524.
bool agHatasi(std::exception_ptr hata);
bool agHatasi(const std::exception &hata);

// "Ç-" + the first four characters of the entry's id, upper case.
QString kuyrukNo(const Json &kayit);

// What the register's chip lists of a refused entry.
struct HataliKayit {
  QString id;    // the entry's id, as `hataliKaydiSil` takes it
  QString no;    // `kuyrukNo`
  QString ozet;  // the summary given when it was queued
  QString hata;  // the refusal text
};
HataliKayit hataliKayit(const Json &kayit);

// A version-4 UUID from the system's cryptographically secure source,
// lower-case 8-4-4-4-12.
QString yeniKimlik();

// The "_tekil" procedure of an operation; empty for an unknown one.
QString prosedur(const QString &islem);

// The stored entries, ordered by "zaman" (tolerant: anything unreadable
// counts as an empty list, items that are not maps are dropped).
QList<Json> kayitlar();

// The refusal text stored on a failed entry: the backend's message (other
// failures: their text) without a leading code, button notes named.
QString retMetni(std::exception_ptr hata);

// For tests and start-up: the replay interval (20 s), the time-out of every
// call (25 s) and the clock of "zaman" (epoch ms). A running timer takes the
// new interval at once.
void zamanlariAyarla(std::chrono::milliseconds yenidenDeneme, std::chrono::milliseconds zamanAsimi);
void saatAyarla(std::function<qint64()> saat);

}  // namespace cevrimdisi_kuyruk
