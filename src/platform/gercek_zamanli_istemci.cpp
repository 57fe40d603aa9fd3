/*
 * Keeps a list of channels joined over one WebSocket and hands database changes to their handlers.
 * abone() leads to katil, which opens the socket through baglan when there is none; once
 * connected, baglantiKuruldu joins the waiting channels and katilmaCevabi stores the ids by which
 * degisiklikDagit routes. cerceveGeldi sorts incoming frames by topic, event and ref. A fault of
 * one channel goes through hataliKanal, a lost socket through soketiBirak, and both plan another
 * try if a channel still needs it. Handlers may remove channels or delete the client, so guarded
 * pointers are checked after they run.
 */
#include "platform/gercek_zamanli_istemci.h"

#include <QTimer>
#include <QWebSocket>
#include <algorithm>

namespace {

QPointer<GercekZamanliIstemci> &ortakIstemci() {
  static QPointer<GercekZamanliIstemci> istemci;
  return istemci;
}

// A ref may arrive as text or (from other servers) as a number.
QString refMetni(const Json &ref) {
  if (ref.is_string()) return json::metin(ref);
  if (ref.is_number_integer()) return QString::number(ref.get<qint64>());
  return {};
}

// Whether a frame's topic is the channel's ("realtime:" + name), without
// building the topic text for every frame and channel.
bool konusu(const QString &konu, const QString &ad) {
  static const QLatin1String onEk("realtime:");
  // The length is compared first, so one name that begins like another cannot match: for "siparis"
  // the topic must have 9 + 7 = 16 characters, and "realtime:siparis2" has 17.
  return konu.size() == onEk.size() + ad.size() && konu.startsWith(onEk) &&
         QStringView(konu).sliced(onEk.size()) == ad;
}

const Json &bosNesne() {
  static const Json bos = Json::object();
  return bos;
}

// The server may echo an absent filter as missing, null or "".
QString secenekMetni(const Json &nesne, const char *anahtar) {
  auto it = nesne.find(anahtar);
  return it == nesne.end() ? QString() : json::metin(*it);
}

}  // namespace

QString kanalDurumuMetni(KanalDurumu durum) {
  switch (durum) {
    case KanalDurumu::AboneOldu:
      return QStringLiteral("subscribed");
    case KanalDurumu::Kapandi:
      return QStringLiteral("closed");
    case KanalDurumu::Hata:
      return QStringLiteral("error");
    case KanalDurumu::ZamanAsimi:
      return QStringLiteral("time-out");
  }
  return {};
}

// ---------------------------------------------------------------- channel

GercekZamanliKanal::GercekZamanliKanal(GercekZamanliIstemci *istemci, QString ad)
    : QObject(istemci),
      istemci_(istemci),
      ad_(std::move(ad)),
      zamanAsimi_(new QTimer(this)),
      yenidenKatil_(new QTimer(this)) {
  zamanAsimi_->setSingleShot(true);
  yenidenKatil_->setSingleShot(true);
  // One timer serves both waits; katilmaZamanAsimi looks at the channel's state to tell a late
  // join from a late leave.
  connect(zamanAsimi_, &QTimer::timeout, this, [this] { istemci_->katilmaZamanAsimi(this); });
  connect(yenidenKatil_, &QTimer::timeout, this, [this] {
    if (hal_ == Hal::Bekliyor) istemci_->katil(this);
  });
}

GercekZamanliKanal *GercekZamanliKanal::degisiklikDinle(const QString &olay, const QString &sema,
                                                        const QString &tablo, const QString &filtre,
                                                        DegisiklikIsleyici isleyici) {
  if (hal_ == Hal::Ayriliyor || hal_ == Hal::Bitti) return this;
  // The order counts: katil sends the bindings in this order and katilmaCevabi matches the reply
  // by position. A binding added between the two makes that check fail, and one added to a joined
  // channel has no id, so it receives nothing until the next join.
  baglar_.push_back(
      Bag{olay.isEmpty() ? QStringLiteral("*") : olay, sema, tablo, filtre, std::move(isleyici), Json()});
  return this;
}

void GercekZamanliKanal::abone(DurumIsleyici durum) {
  if (hal_ == Hal::Ayriliyor || hal_ == Hal::Bitti) return;
  durumIsleyici_ = std::move(durum);
  if (hal_ != Hal::Yeni) return;
  katilmaDenemesi_ = 0;
  istemci_->katil(this);
}

// ----------------------------------------------------------------- client

GercekZamanliIstemci::GercekZamanliIstemci(QString taban, QString anahtar, std::function<QString()> jeton,
                                           QObject *ust)
    : QObject(ust),
      taban_(std::move(taban)),
      anahtar_(std::move(anahtar)),
      jeton_(std::move(jeton)),
      kalpAtisi_(new QTimer(this)),
      yenidenBaglan_(new QTimer(this)),
      baglanmaZamanAsimi_(new QTimer(this)) {
  yenidenBaglan_->setSingleShot(true);
  baglanmaZamanAsimi_->setSingleShot(true);
  connect(kalpAtisi_, &QTimer::timeout, this, &GercekZamanliIstemci::kalpAtisiZamani);
  connect(yenidenBaglan_, &QTimer::timeout, this, &GercekZamanliIstemci::baglan);
  connect(baglanmaZamanAsimi_, &QTimer::timeout, this,
          [this] { soketiBirak(QStringLiteral("bağlantı kurulamadı (zaman aşımı)")); });
}

GercekZamanliIstemci::~GercekZamanliIstemci() {
  if (soket_) {
    disconnect(soket_, nullptr, this, nullptr);
    soket_->close();
  }
}

GercekZamanliIstemci *GercekZamanliIstemci::ortak() { return ortakIstemci().data(); }
void GercekZamanliIstemci::ortakAyarla(GercekZamanliIstemci *istemci) { ortakIstemci() = istemci; }

void GercekZamanliIstemci::araliklariAyarla(const GercekZamanliAraliklar &araliklar) {
  araliklar_ = araliklar;
  if (kalpAtisi_->isActive()) kalpAtisi_->start(araliklar_.kalpAtisi);
}

QUrl GercekZamanliIstemci::soketAdresi() const {
  QUrl adres(taban_);
  const QString sema = adres.scheme().toLower();
  adres.setScheme(sema == QLatin1String("https") || sema == QLatin1String("wss") ? QStringLiteral("wss")
                                                                                 : QStringLiteral("ws"));
  // Trailing slashes go, so that a base path of "/api/" gives "/api/realtime/v1/websocket" without
  // a double slash.
  QString yol = adres.path();
  while (yol.endsWith(QLatin1Char('/'))) yol.chop(1);
  adres.setPath(yol + QStringLiteral("/realtime/v1/websocket"));
  adres.setQuery(QStringLiteral("apikey=") + QString::fromLatin1(QUrl::toPercentEncoding(anahtar_)) +
                     QStringLiteral("&vsn=1.0.0"),
                 QUrl::StrictMode);
  adres.setFragment({});
  return adres;
}

bool GercekZamanliIstemci::bagli() const { return bagli_; }

QList<GercekZamanliKanal *> GercekZamanliIstemci::kanallar() const {
  QList<GercekZamanliKanal *> liste;
  // A leaving channel stays in kanallar_ until its leave has ended but is hidden here, so kanal()
  // makes a new channel beside it instead of handing out the one going away.
  for (auto *k : kanallar_) {
    if (k->hal_ != GercekZamanliKanal::Hal::Ayriliyor && k->hal_ != GercekZamanliKanal::Hal::Bitti)
      liste << k;
  }
  return liste;
}

GercekZamanliKanal *GercekZamanliIstemci::kanal(const QString &ad) {
  for (auto *k : kanallar()) {
    if (k->ad_ == ad) return k;
  }
  auto *k = new GercekZamanliKanal(this, ad);
  kanallar_.push_back(k);
  return k;
}

void GercekZamanliIstemci::kanalKaldir(GercekZamanliKanal *k) {
  if (!k || std::find(kanallar_.begin(), kanallar_.end(), k) == kanallar_.end()) return;
  using Hal = GercekZamanliKanal::Hal;
  if (k->hal_ == Hal::Ayriliyor || k->hal_ == Hal::Bitti) return;
  // From here on the owner is gone: none of its callbacks may run.
  k->baglar_.clear();
  k->durumIsleyici_ = nullptr;
  k->yenidenKatil_->stop();
  // The server has to be told only when the socket is live and the channel is joining or joined;
  // otherwise there is no reply to wait for and it ends at once.
  if (bagli_ && (k->hal_ == Hal::Katildi || k->hal_ == Hal::Katiliyor)) {
    ayril(k);
  } else {
    ayrilmaBitti(k);
  }
}

// Joins, leaves, heartbeats and token messages share one count, which starts at "1" and runs on
// over reconnects, so a ref names a single request of this client.
QString GercekZamanliIstemci::yeniRef() { return QString::number(++sonRef_); }

void GercekZamanliIstemci::gonder(const QString &konu, const QString &olay, const Json &yuk,
                                  const QString &ref, const QString &katilmaRef) {
  if (!soket_ || !bagli_) return;
  Json cerceve = {{"topic", json::ss(konu)},
                  {"event", json::ss(olay)},
                  {"payload", yuk},
                  {"ref", ref.isEmpty() ? Json() : Json(json::ss(ref))}};
  if (!katilmaRef.isEmpty()) cerceve["join_ref"] = json::ss(katilmaRef);
  soket_->sendTextMessage(QString::fromUtf8(json::yaz(cerceve)));
}

std::chrono::milliseconds GercekZamanliIstemci::bekleme(int deneme) const {
  const auto &liste = araliklar_.geriCekilme;
  if (liste.empty()) return std::chrono::milliseconds(1000);
  // Tries beyond the list use its last entry and negative ones its first. With the default waits,
  // try 0 gives 1000 ms, try 2 gives 5000 ms, and try 7 is cut to index 3, 10000 ms.
  return liste[std::min<size_t>(static_cast<size_t>(std::max(deneme, 0)), liste.size() - 1)];
}

// ----------------------------------------------------------------- socket

void GercekZamanliIstemci::baglan() {
  if (soket_) return;
  yenidenBaglan_->stop();
  auto *soket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  soket_ = soket;
  connect(soket, &QWebSocket::connected, this, [this, soket] {
    if (soket == soket_) baglantiKuruldu();
  });
  connect(soket, &QWebSocket::disconnected, this, [this, soket] { soketKapandi(soket); });
  // One failure can raise error and disconnected both; the first gives up the socket, and
  // soketKapandi ignores a socket that is no longer the current one.
  connect(soket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
          [this, soket](QAbstractSocket::SocketError) { soketKapandi(soket); });
  connect(soket, &QWebSocket::textMessageReceived, this, [this, soket](const QString &metin) {
    if (soket == soket_) cerceveGeldi(metin);
  });
  // Binary frames belong to protocol 2.0.0; this client never asks for it.
  baglanmaZamanAsimi_->start(araliklar_.zamanAsimi);
  soket->open(soketAdresi());
}

void GercekZamanliIstemci::baglantiKuruldu() {
  using Hal = GercekZamanliKanal::Hal;
  baglanmaZamanAsimi_->stop();
  bagli_ = true;
  baglanmaDenemesi_ = 0;
  kalpRef_.clear();
  kalpAtisi_->start(araliklar_.kalpAtisi);
  QPointer<GercekZamanliIstemci> ben(this);
  Q_EMIT baglandi();
  if (!ben || !bagli_) return;
  std::vector<QPointer<GercekZamanliKanal>> kopya(kanallar_.begin(), kanallar_.end());
  for (auto &k : kopya) {
    if (!ben || !bagli_) return;
    if (k && (k->hal_ == Hal::Katiliyor || k->hal_ == Hal::Bekliyor)) {
      k->katilmaDenemesi_ = 0;
      katil(k);
    }
  }
}

void GercekZamanliIstemci::soketKapandi(QWebSocket *soket) {
  if (soket != soket_) return;
  soketiBirak(bagli_ ? QStringLiteral("bağlantı koptu") : QStringLiteral("bağlantı kurulamadı"));
}

void GercekZamanliIstemci::soketiBirak(const QString &neden) {
  using Hal = GercekZamanliKanal::Hal;
  QWebSocket *eski = soket_;
  const bool bagliydi = bagli_;
  // The members are reset before any handler runs: a handler that subscribes then finds no socket
  // and can open a new one, and a signal of the old socket no longer matches.
  soket_ = nullptr;
  bagli_ = false;
  kalpRef_.clear();
  kalpAtisi_->stop();
  baglanmaZamanAsimi_->stop();
  if (eski) {
    // Our own slots are cut before close(), which would otherwise lead back in here; the socket
    // then lives only to delete itself.
    disconnect(eski, nullptr, this, nullptr);
    if (eski->state() != QAbstractSocket::UnconnectedState) {
      connect(eski, &QWebSocket::disconnected, eski, &QObject::deleteLater);
      // A peer that no longer answers never completes the closing handshake.
      QTimer::singleShot(araliklar_.zamanAsimi, eski, &QObject::deleteLater);
      eski->close(QWebSocketProtocol::CloseCodeNormal, neden);
    } else {
      eski->deleteLater();
    }
  }

  QPointer<GercekZamanliIstemci> ben(this);
  // Handlers and ayrilmaBitti take channels off kanallar_ during this loop, so it runs over a copy
  // whose pointers turn null on deletion.
  std::vector<QPointer<GercekZamanliKanal>> kopya(kanallar_.begin(), kanallar_.end());
  for (auto &k : kopya) {
    if (!ben) return;
    if (!k) continue;
    switch (k->hal_) {
      case Hal::Ayriliyor:
        ayrilmaBitti(k);  // the server drops the channel with the socket
        break;
      case Hal::Katildi:
      case Hal::Katiliyor:
        k->hal_ = Hal::Bekliyor;
        k->zamanAsimi_->stop();
        k->yenidenKatil_->stop();
        for (auto &b : k->baglar_) b.kimlik = Json();
        durumBildir(k, KanalDurumu::Hata, neden);
        break;
      case Hal::Bekliyor:
        k->yenidenKatil_->stop();  // joins again as soon as the socket is back
        break;
      default:
        break;
    }
  }
  if (!ben) return;
  if (bagliydi) Q_EMIT baglantiKoptu();
  if (!ben) return;
  // A handler may already have opened a new socket by subscribing, or have removed the last
  // channel; in both cases no reconnect is planned.
  if (!soket_ && !kanallar_.empty()) yenidenBaglanmayiKur();
}

void GercekZamanliIstemci::yenidenBaglanmayiKur() {
  // A wait already running is kept, so several channels failing together use up one step of the
  // back-off, not one each.
  if (yenidenBaglan_->isActive() || soket_) return;
  yenidenBaglan_->start(bekleme(baglanmaDenemesi_++));
}

void GercekZamanliIstemci::kapatGerekiyorsa() {
  // Leaving channels are still listed, so the socket stays open until the last leave has been
  // closed by the server or has timed out.
  if (!kanallar_.empty()) return;
  yenidenBaglan_->stop();
  if (!soket_) return;
  QWebSocket *eski = soket_;
  soket_ = nullptr;
  bagli_ = false;
  kalpRef_.clear();
  kalpAtisi_->stop();
  baglanmaZamanAsimi_->stop();
  disconnect(eski, nullptr, this, nullptr);
  connect(eski, &QWebSocket::disconnected, eski, &QObject::deleteLater);
  QTimer::singleShot(araliklar_.zamanAsimi, eski, &QObject::deleteLater);
  eski->close();
}

void GercekZamanliIstemci::kalpAtisiZamani() {
  if (!bagli_) return;
  if (!kalpRef_.isEmpty()) {
    // The previous heartbeat is still unanswered: the connection is dead.
    soketiBirak(QStringLiteral("heartbeat timeout"));
    return;
  }
  // The ref stays set until the answer clears it. With the default period, a heartbeat sent at 25
  // s must be answered before the next tick at 50 s.
  kalpRef_ = yeniRef();
  gonder(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object(), kalpRef_);
  // Each heartbeat also reads the token, so a change that nobody signalled still reaches the
  // joined channels within one period.
  erisimJetonuDegisti();
}

void GercekZamanliIstemci::erisimJetonuDegisti() {
  if (!bagli_ || !jeton_) return;
  const QString jeton = jeton_();
  if (jeton.isEmpty()) return;
  for (auto *k : kanallar_) {
    // jeton_ on the channel holds what was last sent for it, so a token goes out once per channel.
    // Joining channels are passed over; katilmaCevabi calls this again for them.
    if (k->hal_ != GercekZamanliKanal::Hal::Katildi || k->jeton_ == jeton) continue;
    k->jeton_ = jeton;
    gonder(k->konu(), QStringLiteral("access_token"), Json{{"access_token", json::ss(jeton)}}, yeniRef(),
           k->katilmaRef_);
  }
}

// ----------------------------------------------------------------- frames

void GercekZamanliIstemci::cerceveGeldi(const QString &metin) {
  using Hal = GercekZamanliKanal::Hal;
  const Json cerceve = json::ayristir(metin.toUtf8());
  if (!cerceve.is_object()) return;
  const auto konuIt = cerceve.find("topic");
  const auto olayIt = cerceve.find("event");
  if (konuIt == cerceve.end() || !konuIt->is_string() || olayIt == cerceve.end() || !olayIt->is_string())
    return;
  const QString konu = json::metin(*konuIt);
  const QString olay = json::metin(*olayIt);
  const auto yukIt = cerceve.find("payload");
  // Read in place: the frame outlives every use below.
  const Json &yuk = (yukIt != cerceve.end() && yukIt->is_object()) ? *yukIt : bosNesne();
  const auto refIt = cerceve.find("ref");
  const QString ref = refIt != cerceve.end() ? refMetni(*refIt) : QString();

  // This must come before the return for "phoenix", the heartbeat's topic; otherwise an answered
  // heartbeat would look unanswered at the next tick and the connection would be dropped.
  if (!ref.isEmpty() && ref == kalpRef_) kalpRef_.clear();
  if (konu == QLatin1String("phoenix")) return;

  // The server's frames carry no join_ref: a channel that is leaving and a new
  // one of the same name are told apart by the refs and by the kind of event.
  GercekZamanliKanal *etkin = nullptr;
  GercekZamanliKanal *ayrilan = nullptr;
  for (auto *k : kanallar_) {
    if (!konusu(konu, k->ad_)) continue;
    if (k->hal_ == Hal::Ayriliyor) {
      if (!ayrilan) ayrilan = k;
    } else if (k->hal_ != Hal::Bitti && !etkin) {
      etkin = k;
    }
  }

  if (olay == QLatin1String("phx_reply")) {
    if (ref.isEmpty()) return;
    for (auto *k : kanallar_) {
      if (!konusu(konu, k->ad_)) continue;
      // State and ref must both fit. A late reply to a join given up after its time-out is
      // ignored, because the channel waits in Bekliyor or has a newer ref.
      if (k->hal_ == Hal::Katiliyor && k->katilmaRef_ == ref) {
        katilmaCevabi(k, yuk);
        return;
      }
      // A leave is complete with the phx_close that follows its reply (or its time-out).
      if (k->hal_ == Hal::Ayriliyor && k->ayrilmaRef_ == ref) return;
    }
    return;
  }
  if (olay == QLatin1String("phx_close")) {
    // The leaving channel takes the close first, or a new channel of the same name would be
    // re-joined because of its predecessor's end.
    if (ayrilan) {
      ayrilmaBitti(ayrilan);
    } else if (etkin && etkin->hal_ == Hal::Katildi) {
      // Closed by the server (for example an expired token): keep listening,
      // join again with the current token.
      hataliKanal(etkin, KanalDurumu::Kapandi, json::metin(yuk.value("reason", Json())));
    }
    return;
  }
  if (!etkin) return;
  if (olay == QLatin1String("phx_error")) {
    if (etkin->hal_ == Hal::Katildi || etkin->hal_ == Hal::Katiliyor) {
      hataliKanal(etkin, KanalDurumu::Hata, json::metin(yuk.value("reason", Json())));
    }
  } else if (olay == QLatin1String("system")) {
    if (json::metin(yuk.value("status", Json())) == QLatin1String("error") && etkin->hal_ == Hal::Katildi) {
      durumBildir(etkin, KanalDurumu::Hata, json::metin(yuk.value("message", Json())));
    }
  } else if (olay == QLatin1String("postgres_changes")) {
    if (etkin->hal_ == Hal::Katildi) degisiklikDagit(etkin, yuk);
  }
}

// --------------------------------------------------------------- channels

void GercekZamanliIstemci::katil(GercekZamanliKanal *k) {
  using Hal = GercekZamanliKanal::Hal;
  k->yenidenKatil_->stop();
  k->zamanAsimi_->stop();
  // Set before the connection is checked, because baglantiKuruldu finds the channels to join by
  // this state.
  k->hal_ = Hal::Katiliyor;
  if (!bagli_) {
    // A reconnect already planned is left to its timer, so a new subscription does not cut the
    // back-off short.
    if (!soket_ && !yenidenBaglan_->isActive()) baglan();
    return;  // joins when the socket opens
  }
  Json baglar = Json::array();
  for (const auto &b : k->baglar_) {
    Json bag = {{"event", json::ss(b.olay)}, {"schema", json::ss(b.sema)}, {"table", json::ss(b.tablo)}};
    if (!b.filtre.isEmpty()) bag["filter"] = json::ss(b.filtre);
    baglar.push_back(std::move(bag));
  }
  Json yuk = {{"config",
               {{"broadcast", {{"ack", false}, {"self", false}}},
                {"presence", {{"key", ""}, {"enabled", false}}},
                {"postgres_changes", std::move(baglar)},
                {"private", false}}}};
  k->jeton_ = jeton_ ? jeton_() : QString();
  if (!k->jeton_.isEmpty()) yuk["access_token"] = json::ss(k->jeton_);
  // The same number serves as ref, by which the reply is recognised, and as join_ref, which ties
  // later frames of this channel to this join.
  k->katilmaRef_ = yeniRef();
  gonder(k->konu(), QStringLiteral("phx_join"), yuk, k->katilmaRef_, k->katilmaRef_);
  k->zamanAsimi_->start(araliklar_.zamanAsimi);
}

void GercekZamanliIstemci::katilmaCevabi(GercekZamanliKanal *k, const Json &yuk) {
  using Hal = GercekZamanliKanal::Hal;
  k->zamanAsimi_->stop();
  const QString durum = json::metin(yuk.value("status", Json()));
  const Json cevap = yuk.value("response", Json::object());
  if (durum != QLatin1String("ok")) {
    QString neden = cevap.is_object() ? json::metin(cevap.value("reason", Json())) : QString();
    if (neden.isEmpty()) neden = QStringLiteral("katılma reddedildi");
    hataliKanal(k, KanalDurumu::Hata, neden);
    return;
  }
  // The ids come in the order of the bindings sent; a reply that does not
  // describe the same bindings position by position cannot be routed.
  const Json sunucu = cevap.is_object() ? cevap.value("postgres_changes", Json::array()) : Json::array();
  // Entries beyond the bindings are ignored, but a missing one fails the check. With two bindings,
  // a reply of three entries passes if the first two fit; with none, an empty or absent list
  // passes.
  bool uyumlu = sunucu.is_array() && sunucu.size() >= k->baglar_.size();
  for (size_t i = 0; uyumlu && i < k->baglar_.size(); ++i) {
    const Json &s = sunucu[i];
    const auto &b = k->baglar_[i];
    uyumlu = s.is_object() && s.contains("id") && !s["id"].is_null() &&
             secenekMetni(s, "event").compare(b.olay, Qt::CaseInsensitive) == 0 &&
             secenekMetni(s, "schema") == b.sema && secenekMetni(s, "table") == b.tablo &&
             secenekMetni(s, "filter") == b.filtre;
  }
  if (!uyumlu) {
    for (auto &b : k->baglar_) b.kimlik = Json();
    // Stopped for good (no re-join): the same bindings would mismatch again.
    gonder(k->konu(), QStringLiteral("phx_leave"), Json::object(), yeniRef(), k->katilmaRef_);
    // In Yeni neither the re-join timer nor a new connection starts a join; only another call of
    // abone() does.
    k->hal_ = Hal::Yeni;
    durumBildir(k, KanalDurumu::Hata, QStringLiteral("sunucu ile istemcinin değişiklik bağları uyuşmuyor"));
    return;
  }
  for (size_t i = 0; i < k->baglar_.size(); ++i) k->baglar_[i].kimlik = sunucu[i]["id"];
  k->hal_ = Hal::Katildi;
  k->katilmaDenemesi_ = 0;
  QPointer<GercekZamanliKanal> kanal(k);
  durumBildir(k, KanalDurumu::AboneOldu, {});
  // The token may have changed while the join was on its way.
  if (kanal && kanal->hal_ == Hal::Katildi) erisimJetonuDegisti();
}

void GercekZamanliIstemci::katilmaZamanAsimi(GercekZamanliKanal *k) {
  using Hal = GercekZamanliKanal::Hal;
  // An unanswered leave ends as if confirmed; otherwise the channel would stay listed and keep the
  // socket open.
  if (k->hal_ == Hal::Ayriliyor) {
    ayrilmaBitti(k);
  } else if (k->hal_ == Hal::Katiliyor) {
    // Tell the server to drop the join it may still complete.
    gonder(k->konu(), QStringLiteral("phx_leave"), Json::object(), yeniRef(), k->katilmaRef_);
    hataliKanal(k, KanalDurumu::ZamanAsimi, QStringLiteral("katılma cevabı gelmedi"));
  }
}

void GercekZamanliIstemci::hataliKanal(GercekZamanliKanal *k, KanalDurumu durum, const QString &ayrinti) {
  using Hal = GercekZamanliKanal::Hal;
  k->hal_ = Hal::Bekliyor;
  k->zamanAsimi_->stop();
  for (auto &b : k->baglar_) b.kimlik = Json();
  QPointer<GercekZamanliKanal> kanal(k);
  durumBildir(k, durum, ayrinti);
  // The handler may have removed the channel, and no retry is due then. A deleted client takes its
  // channels with it, so this check also covers the members used below.
  if (!kanal || kanal->hal_ != Hal::Bekliyor) return;
  if (bagli_) {
    // The first retry after a successful join waits 1 s by default, the next 2 s; a join that
    // succeeds or a new connection sets the count back.
    kanal->yenidenKatil_->start(bekleme(kanal->katilmaDenemesi_++));
  } else {
    yenidenBaglanmayiKur();
  }
}

void GercekZamanliIstemci::ayril(GercekZamanliKanal *k) {
  k->hal_ = GercekZamanliKanal::Hal::Ayriliyor;
  k->ayrilmaRef_ = yeniRef();
  gonder(k->konu(), QStringLiteral("phx_leave"), Json::object(), k->ayrilmaRef_, k->katilmaRef_);
  k->zamanAsimi_->start(araliklar_.zamanAsimi);
}

void GercekZamanliIstemci::ayrilmaBitti(GercekZamanliKanal *k) {
  k->hal_ = GercekZamanliKanal::Hal::Bitti;
  k->zamanAsimi_->stop();
  k->yenidenKatil_->stop();
  kanallar_.erase(std::remove(kanallar_.begin(), kanallar_.end(), k), kanallar_.end());
  // Deletion is deferred because this can run from the channel's own timer. The removal above must
  // come first, since kapatGerekiyorsa acts only on an empty list.
  k->deleteLater();
  kapatGerekiyorsa();
}

void GercekZamanliIstemci::durumBildir(GercekZamanliKanal *k, KanalDurumu durum, const QString &ayrinti) {
  // A copy: the handler may remove its own channel.
  auto isleyici = k->durumIsleyici_;
  if (isleyici) isleyici(durum, ayrinti);
}

void GercekZamanliIstemci::degisiklikDagit(GercekZamanliKanal *k, const Json &yuk) {
  const auto idsIt = yuk.find("ids");
  const auto veriIt = yuk.find("data");
  if (idsIt == yuk.end() || !idsIt->is_array() || veriIt == yuk.end() || !veriIt->is_object()) return;
  // References into the frame, which the caller keeps until this returns.
  const Json &ids = *idsIt;
  const Json &veri = *veriIt;
  const QString tur = json::metin(veri.value("type", Json()));
  QPointer<GercekZamanliKanal> kanal(k);
  // A handler may add bindings or clear them, so the size is read anew each round and the
  // reference b is not used after the call.
  for (size_t i = 0; kanal && i < kanal->baglar_.size(); ++i) {
    const auto &b = kanal->baglar_[i];
    // One change can concern several bindings: with ids [4, 7], those holding 4 and 7 both get it,
    // in the order they were added. A null id means no join has confirmed the binding.
    if (b.kimlik.is_null() || std::find(ids.begin(), ids.end(), b.kimlik) == ids.end()) continue;
    if (b.olay != QLatin1String("*") && b.olay.compare(tur, Qt::CaseInsensitive) != 0) continue;
    // Copied because kanalKaldir clears baglar_, which would destroy the function object while it
    // is running.
    auto isleyici = b.isleyici;
    if (isleyici) isleyici(veri);
    if (!kanal || kanal->hal_ != GercekZamanliKanal::Hal::Katildi) return;
  }
}
