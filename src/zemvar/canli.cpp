#include "zemvar/canli.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gercek_zamanli_istemci.h"
#include "platform/json.h"

namespace {

// Qt timers: precise, because a coarse timer may fire up to 5 % early and
// the wait is a floor.
class QtSaati final : public CanliSaati {
 public:
  std::function<void()> sonra(int ms, std::function<void()> is) override {
    auto *zamanlayici = new QTimer();
    zamanlayici->setSingleShot(true);
    zamanlayici->setTimerType(Qt::PreciseTimer);
    QPointer<QTimer> izle = zamanlayici;
    QObject::connect(zamanlayici, &QTimer::timeout, [zamanlayici, is = std::move(is)] {
      zamanlayici->deleteLater();
      is();
    });
    zamanlayici->start(ms);
    // The timer may be the one whose timeout is running right now: stop it
    // and let the event loop delete it.
    return [izle] {
      if (!izle) return;
      izle->stop();
      izle->deleteLater();
    };
  }
};

CanliSaati *&saatYeri() {
  static CanliSaati *saat = nullptr;
  return saat;
}

CanliSaati &saat() {
  CanliSaati *s = saatYeri();
  return s ? *s : Canli::qtSaati();
}

struct Dinleyici {
  QSet<QString> kanallar;
  std::function<void()> geriCagir;
  std::function<void()> bekleyenIptal;  // cancels the pending call; empty when idle
  bool iptal = false;

  ~Dinleyici() { durdur(); }
  bool bekliyor() const { return static_cast<bool>(bekleyenIptal); }
  void durdur() {
    auto f = std::move(bekleyenIptal);
    bekleyenIptal = nullptr;
    if (f) f();
  }
};

struct Abonelik {
  std::vector<std::shared_ptr<Dinleyici>> dinleyiciler;
  QPointer<GercekZamanliIstemci> istemci;
  QPointer<GercekZamanliKanal> kanal;
  bool ilkAbonelik = true;  // the first "subscribed" is no re-subscription
};

std::map<QString, std::shared_ptr<Abonelik>> &abonelikler() {
  static std::map<QString, std::shared_ptr<Abonelik>> harita;
  return harita;
}

// Starts the listener's 250 ms wait unless one is pending already: the
// pending call covers this change too.
void beklet(const std::shared_ptr<Dinleyici> &d) {
  if (d->iptal || d->bekliyor()) return;
  std::weak_ptr<Dinleyici> zayif = d;
  d->bekleyenIptal = saat().sonra(Canli::beklemeMs, [zayif] {
    auto dinleyici = zayif.lock();
    if (!dinleyici) return;
    dinleyici->bekleyenIptal = nullptr;  // idle again: the next change starts a new wait
    if (dinleyici->iptal) return;
    auto geriCagir = dinleyici->geriCagir;  // the callback may cancel its own listener
    if (geriCagir) geriCagir();
  });
}

// The text form of a value of the row; nothing for an absent or null one.
std::optional<QString> kanalMetni(const Json &satir) {
  if (!satir.is_object()) return std::nullopt;
  const auto it = satir.find("kanal");
  if (it == satir.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return json::metin(*it);
  return json::qs(it->dump());
}

void degisiklikGeldi(const std::weak_ptr<Abonelik> &zayif, const Json &veri) {
  auto abonelik = zayif.lock();
  if (!abonelik) return;
  std::optional<QString> kanal = kanalMetni(veri.value("record", Json()));
  if (!kanal) kanal = kanalMetni(veri.value("old_record", Json()));
  const auto kopya = abonelik->dinleyiciler;
  for (const auto &d : kopya) {
    if (kanal && !d->kanallar.contains(*kanal)) continue;
    beklet(d);
  }
}

void durumGeldi(const std::weak_ptr<Abonelik> &zayif, KanalDurumu durum) {
  auto abonelik = zayif.lock();
  if (!abonelik || durum != KanalDurumu::AboneOldu) return;
  if (abonelik->ilkAbonelik) {
    abonelik->ilkAbonelik = false;
    return;
  }
  // Joined again after a lost connection: whatever changed meanwhile was not
  // delivered, so every listener re-reads once.
  const auto kopya = abonelik->dinleyiciler;
  for (const auto &d : kopya) beklet(d);
}

void iptalEt(const QString &kod, const std::weak_ptr<Abonelik> &zayifAbonelik,
             const std::weak_ptr<Dinleyici> &zayifDinleyici) {
  auto abonelik = zayifAbonelik.lock();
  auto dinleyici = zayifDinleyici.lock();
  if (dinleyici) {
    dinleyici->iptal = true;
    dinleyici->durdur();
  }
  if (!abonelik) return;
  auto &liste = abonelik->dinleyiciler;
  liste.erase(std::remove(liste.begin(), liste.end(), dinleyici), liste.end());
  if (!liste.empty()) return;
  auto &harita = abonelikler();
  const auto it = harita.find(kod);
  if (it == harita.end() || it->second != abonelik) return;
  harita.erase(it);
  if (abonelik->istemci && abonelik->kanal) abonelik->istemci->kanalKaldir(abonelik->kanal);
}

void kanalAc(const std::shared_ptr<Abonelik> &abonelik, const QString &firmaKod) {
  std::weak_ptr<Abonelik> zayif = abonelik;
  abonelik->istemci = GercekZamanliIstemci::ortak();
  if (!abonelik->istemci) {
    qWarning("Canli: gerçek zamanlı istemci kurulmamış, değişiklikler gelmeyecek");
    return;
  }
  abonelik->ilkAbonelik = true;
  GercekZamanliKanal *kanal = abonelik->istemci->kanal(QStringLiteral("degisiklik:") + firmaKod);
  kanal->degisiklikDinle(QStringLiteral("*"), QStringLiteral("public"), QString::fromLatin1(Canli::tablo),
                         QStringLiteral("firma_kod=eq.") + firmaKod,
                         [zayif](const Json &veri) { degisiklikGeldi(zayif, veri); });
  abonelik->kanal = kanal;
  kanal->abone([zayif](KanalDurumu durum, const QString &) { durumGeldi(zayif, durum); });
}

}  // namespace

CanliSaati &Canli::qtSaati() {
  static QtSaati s;
  return s;
}

void Canli::saatAyarla(CanliSaati *yeni) { saatYeri() = yeni; }

CanliAbonelik Canli::dinle(const QString &firmaKod, const QStringList &kanallar,
                           std::function<void()> geriCagir) {
  if (firmaKod.isEmpty()) return CanliAbonelik();

  auto &harita = abonelikler();
  auto it = harita.find(firmaKod);
  if (it == harita.end()) it = harita.emplace(firmaKod, std::make_shared<Abonelik>()).first;
  // A new subscription, or one made before start-up set the realtime client
  // (or whose client is gone): open its channel now.
  if (!it->second->kanal) kanalAc(it->second, firmaKod);

  auto dinleyici = std::make_shared<Dinleyici>();
  dinleyici->kanallar = QSet<QString>(kanallar.begin(), kanallar.end());
  dinleyici->geriCagir = std::move(geriCagir);
  it->second->dinleyiciler.push_back(dinleyici);

  std::weak_ptr<Abonelik> zayifAbonelik = it->second;
  std::weak_ptr<Dinleyici> zayifDinleyici = dinleyici;
  return CanliAbonelik(
      [kod = firmaKod, zayifAbonelik, zayifDinleyici] { iptalEt(kod, zayifAbonelik, zayifDinleyici); });
}
