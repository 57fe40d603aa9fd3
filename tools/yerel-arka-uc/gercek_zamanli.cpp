/*
 * Serves a Phoenix-style channel protocol over WebSocket and pushes row changes to clients whose
 * bindings match. A raw TCP socket enters through baglantiAl, which peeks until the request header
 * is complete; basliklarHazir then refuses it over HTTP or hands it to QWebSocketServer, and
 * yeniWebSoketler registers the upgraded socket in baglantilar. From there mesajAl routes text
 * frames to join, leave and token renewal, which edit the channel map of that connection.
 * degisiklik walks the same maps and sends one frame to a channel with a match. Callbacks hold a
 * socket pointer and look it up in baglantilar again, so removing an entry there is what ends a
 * connection for this code.
 */
#include "gercek_zamanli.h"

#include <QDateTime>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Upgrade requests are small; anything larger is not a client of ours.
constexpr qsizetype kEnBuyukBaslik = 16 * 1024;
// Applied twice in a row: to the wait for the header in baglantiAl, then as Qt's own handshake
// timeout after the hand-over.
constexpr int kElSikismaSuresiMs = 10000;
// The real server's default limit of channels per connection.
constexpr size_t kEnCokKanal = 100;
// Frames of this protocol are small; a larger message is not from a client of ours.
constexpr quint64 kEnBuyukMesaj = 1024 * 1024;

const QString kOnEk = QStringLiteral("realtime:");

QString simdiMetni() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// A value of a record as the filter text compares it.
std::optional<QString> degerMetni(const Json &v) {
  // Strings are taken as they are, without the quotes that dump() would add.
  if (v.is_string()) return json::qs(v.get<std::string>());
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.is_number_integer() || v.is_number_unsigned()) return json::qs(v.dump());
  // 17 significant digits tell two different doubles apart. This text matters when the filter
  // value is not a number; otherwise karsilastir works on the double itself.
  if (v.is_number_float()) return QString::number(v.get<double>(), 'g', 17);
  // Null has no text, which keeps it distinct from an empty string for the caller.
  if (v.is_null()) return std::nullopt;
  return json::qs(v.dump());
}

// Compares like SQL would for the types we see: numbers as numbers when both
// sides are numbers, otherwise as texts (ISO dates order correctly as texts).
int karsilastir(const Json &v, const QString &metin, const QString &kayitMetni) {
  // The row value decides: the number 9 against "10" gives -1, while the string "9" against "10"
  // goes to the text comparison and gives a positive result.
  if (v.is_number()) {
    bool tamam = false;
    const double b = metin.toDouble(&tamam);
    if (tamam) {
      const double a = v.get<double>();
      return a < b ? -1 : (a > b ? 1 : 0);
    }
  }
  // Callers may use the sign only; the size of the result is not fixed to 1.
  return QString::compare(kayitMetni, metin);
}

QString tirnaksiz(QString s) {
  s = s.trimmed();
  // The size check keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
    s = s.mid(1, s.size() - 2);
  return s;
}

// A parsed "column=op.value" filter.
struct Suzgec {
  QString sutun;
  QString islec;
  // For "in" this keeps the raw text with its parentheses, and uyar reads degerler instead.
  QString deger;
  QStringList degerler;  // for "in"

  bool uyar(const Json &kayit) const {
    if (!kayit.is_object()) return false;
    const auto it = kayit.find(json::ss(sutun));
    // A column absent from the row is no match, even for "neq", just like a null value.
    if (it == kayit.end()) return false;
    const auto metin = degerMetni(*it);
    // NULL never equals nor differs from anything, as in SQL.
    if (!metin) return false;
    if (islec == QLatin1String("eq")) return karsilastir(*it, deger, *metin) == 0;
    if (islec == QLatin1String("neq")) return karsilastir(*it, deger, *metin) != 0;
    if (islec == QLatin1String("lt")) return karsilastir(*it, deger, *metin) < 0;
    if (islec == QLatin1String("lte")) return karsilastir(*it, deger, *metin) <= 0;
    if (islec == QLatin1String("gt")) return karsilastir(*it, deger, *metin) > 0;
    if (islec == QLatin1String("gte")) return karsilastir(*it, deger, *metin) >= 0;
    // List items follow the same rule as "eq", so in.(1,2) matches the number 2 as well as the
    // string "2".
    if (islec == QLatin1String("in")) {
      for (const QString &d : degerler) {
        if (karsilastir(*it, d, *metin) == 0) return true;
      }
    }
    // Reached when no item of an "in" list matched; suzgecAyristir lets no operator through
    // besides the seven handled here.
    return false;
  }
};

// Splits at the first "=" and then at the first "." after it, so later ones belong to the value:
// "fiyat=gt.1.5" becomes column fiyat, operator gt, value 1.5. Returns nullopt for text it can't
// parse, which katil reports back to the client.
std::optional<Suzgec> suzgecAyristir(const QString &metin) {
  const qsizetype esit = metin.indexOf(QLatin1Char('='));
  // Covers a missing "=" (-1) and an empty column name (0) at once.
  if (esit <= 0) return std::nullopt;
  const QString geri = metin.mid(esit + 1);
  const qsizetype nokta = geri.indexOf(QLatin1Char('.'));
  if (nokta <= 0) return std::nullopt;
  Suzgec s;
  s.sutun = metin.left(esit).trimmed();
  s.islec = geri.left(nokta);
  s.deger = geri.mid(nokta + 1);
  static const QStringList islecler{QStringLiteral("eq"),  QStringLiteral("neq"), QStringLiteral("lt"),
                                    QStringLiteral("lte"), QStringLiteral("gt"),  QStringLiteral("gte"),
                                    QStringLiteral("in")};
  if (s.sutun.isEmpty() || !islecler.contains(s.islec)) return std::nullopt;
  if (s.islec == QLatin1String("in")) {
    if (!s.deger.startsWith(QLatin1Char('(')) || !s.deger.endsWith(QLatin1Char(')'))) return std::nullopt;
    // "()" yields one empty item rather than an empty list, because splitting an empty text gives
    // one empty part.
    const QStringList parcalar = s.deger.mid(1, s.deger.size() - 2).split(QLatin1Char(','));
    // Each change tests the list item by item, so its length is bounded here.
    if (parcalar.size() > 100) return std::nullopt;
    for (const QString &p : parcalar) s.degerler << tirnaksiz(p);
  } else {
    s.deger = tirnaksiz(s.deger);
  }
  return s;
}

// The id of a binding: a stable hash of its entry, as the real server makes it
// (a positive integer; clients treat 0 as "no id").
qint64 baglamaKimligi(const QString &olay, const QString &sema, const QString &tablo, const QString &suzgec) {
  // The separator keeps neighbouring fields apart: without it "ab" + "c" and "a" + "bc" would hash
  // to the same id.
  const QByteArray anahtar =
      (olay + QLatin1Char('\x1f') + sema + QLatin1Char('\x1f') + tablo + QLatin1Char('\x1f') + suzgec)
          .toUtf8();
  // This is 32-bit FNV-1a. The unsigned type matters, since the multiplication is meant to wrap
  // around.
  quint32 h = 2166136261u;
  for (const char c : anahtar) {
    h ^= static_cast<quint8>(c);
    h *= 16777619u;
  }
  // The mask keeps the low 27 bits, so ids run from 1 to 134217727 after 0 is moved to 1. Two
  // different entries can still share an id.
  const qint64 id = h & 0x7ffffff;
  return id == 0 ? 1 : id;
}

// Derives a column type from the JSON value alone, so a null or a date sent as a string is
// reported as "text".
QString tipAdi(const Json &v) {
  if (v.is_boolean()) return QStringLiteral("bool");
  if (v.is_number_integer() || v.is_number_unsigned()) return QStringLiteral("int8");
  if (v.is_number_float()) return QStringLiteral("float8");
  if (v.is_object() || v.is_array()) return QStringLiteral("jsonb");
  return QStringLiteral("text");
}

// The claims of a token without checking its signature: only to tell the user
// how long ago a refused token expired.
std::optional<qint64> bitisZamani(const QString &jeton) {
  // A JWT has three dot-separated parts, and the claims are the middle one in base64url without
  // padding.
  const QStringList parcalar = jeton.split(QLatin1Char('.'));
  if (parcalar.size() != 3) return std::nullopt;
  const QByteArray govde = QByteArray::fromBase64(
      parcalar[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  const Json iddialar = json::ayristir(govde);
  if (!iddialar.is_object()) return std::nullopt;
  const auto it = iddialar.find("exp");
  // A token without a numeric "exp" has no known expiry, and jetonDenetle then calls it invalid
  // instead of expired.
  if (it == iddialar.end() || !it->is_number()) return std::nullopt;
  return it->get<qint64>();
}

// One requested entry of "postgres_changes" in a join.
struct Baglama {
  qint64 id = 0;
  QString olay;
  QString sema;
  QString tablo;
  std::optional<Suzgec> suzgec;
  // A binding that failed to parse stays in the list with false here; degisiklik skips it.
  bool gecerli = true;
};

// One joined topic of a connection. It can be moved but not copied, because it owns its expiry
// timer; erasing it from the map also stops the timer.
struct Kanal {
  // Sent back as the ref of phx_close, so the client can tell which join has ended.
  QString joinRef;
  std::vector<Baglama> baglamalar;
  // The token last accepted, kept so that jetonYenile can ignore a repeat of it.
  QString jeton;
  std::unique_ptr<QTimer> bitisSayaci;
};

struct Baglanti {
  // Not owned here: whoever removes the entry from baglantilar also calls deleteLater on the
  // socket.
  QWebSocket *soket = nullptr;
  QString apikey;
  std::map<QString, Kanal> kanallar;
};

}  // namespace

struct GercekZamanliSunucu::Ic {
  GercekZamanliSunucu *q = nullptr;
  Ayarlar ayarlar;
  QWebSocketServer *ws = nullptr;
  // Doubles as the test of whether a socket is still served: event handlers search it by pointer
  // before they touch the connection.
  std::map<QWebSocket *, std::unique_ptr<Baglanti>> baglantilar;
  // Connections handed over but not yet upgraded (hepsiniKes drops them too).
  std::vector<QPointer<QTcpSocket>> elSikisanlar;

  // Replies pass the client's own ref back so it can pair them with its request; system messages
  // pass null.
  void gonder(Baglanti &b, const QString &konu, const QString &olay, const Json &yuk, const Json &ref) {
    Json m = Json::object();
    m["topic"] = json::ss(konu);
    m["event"] = json::ss(olay);
    m["payload"] = yuk;
    m["ref"] = ref;
    b.soket->sendTextMessage(QString::fromUtf8(json::yaz(m)));
  }

  void cevapla(Baglanti &b, const QString &konu, const Json &ref, bool tamam, const Json &cevap) {
    Json yuk = Json::object();
    yuk["status"] = tamam ? "ok" : "error";
    yuk["response"] = cevap;
    gonder(b, konu, QStringLiteral("phx_reply"), yuk, ref);
  }

  static Json neden(const QString &metin) {
    Json r = Json::object();
    r["reason"] = json::ss(metin);
    return r;
  }

  // Checks a token of a join or an "access_token" message. Returns the claims
  // or the text of the refusal.
  struct JetonSonucu {
    std::optional<Json> iddialar;
    QString hata;
    bool suresiDoldu = false;
  };

  // Tries the cases in order: no token or an API key gives anonymous claims, then jetonCoz may
  // accept the token, and what is left is refused with a reason. On refusal iddialar is empty and
  // hata is set.
  JetonSonucu jetonDenetle(const Baglanti &b, const QString &jeton) {
    JetonSonucu s;
    // Without a signed-in user clients send the publishable key itself.
    if (jeton.isEmpty() || jeton == b.apikey || (ayarlar.anahtarGecerli && ayarlar.anahtarGecerli(jeton))) {
      // These claims carry no "exp", so bitisKur sets no timer for an anonymous channel.
      Json anonim = Json::object();
      anonim["role"] = "anon";
      s.iddialar = anonim;
      return s;
    }
    if (ayarlar.jetonCoz) {
      if (auto iddialar = ayarlar.jetonCoz(jeton)) {
        s.iddialar = std::move(iddialar);
        return s;
      }
    }
    // The unverified claims are read after the refusal is settled and affect its wording alone.
    const auto bitis = bitisZamani(jeton);
    const qint64 simdi = QDateTime::currentSecsSinceEpoch();
    // A token counts as expired in the very second it names. With exp 1000 and the clock at 1005
    // the text says 5 seconds.
    if (bitis && *bitis <= simdi) {
      s.suresiDoldu = true;
      s.hata = QStringLiteral("Token has expired %1 seconds ago").arg(simdi - *bitis);
    } else {
      s.hata = QStringLiteral("The token provided is not a valid JWT");
    }
    return s;
  }

  // Closes a channel when its token runs out, as the real server's timer does.
  void bitisKur(Baglanti &b, const QString &konu, Kanal &k, const Json &iddialar) {
    // Dropped before the claims are looked at, so a renewed token without "exp" also cancels the
    // old deadline. This deletes the timer at once and must not run from its own timeout handler.
    k.bitisSayaci.reset();
    const auto it = iddialar.find("exp");
    if (it == iddialar.end() || !it->is_number()) return;
    const qint64 bitisMs = it->get<qint64>() * 1000;
    // Clamped to 0..86400000 ms, which fits the int a QTimer takes. A token valid for three days
    // wakes the timer once a day, and the handler starts it again with what remains.
    auto kalan = [bitisMs] {
      return static_cast<int>(
          std::clamp<qint64>(bitisMs - QDateTime::currentMSecsSinceEpoch(), 0, 24LL * 3600 * 1000));
    };
    k.bitisSayaci = std::make_unique<QTimer>();
    k.bitisSayaci->setSingleShot(true);
    k.bitisSayaci->setTimerType(Qt::PreciseTimer);
    QWebSocket *soket = b.soket;
    QTimer *sayac = k.bitisSayaci.get();
    // With the socket as context, the handler can't run after the socket is destroyed. The topic
    // is captured by value because the caller's string is gone by then.
    QObject::connect(sayac, &QTimer::timeout, soket, [this, soket, konu, sayac, kalan] {
      // A timer runs on the monotonic clock and may end a little before the
      // wall-clock expiry the token names: the channel closes only once a
      // join with the same token would be refused too.
      if (const int ms = kalan(); ms > 0) {
        sayac->start(ms);
        return;
      }
      auto bit = baglantilar.find(soket);
      if (bit == baglantilar.end()) return;
      kanaliKapat(*bit->second, konu, QStringLiteral("Token has expired 0 seconds ago"));
    });
    sayac->start(kalan());
  }

  // Ends a channel from the server side: a system error, then phx_close.
  void kanaliKapat(Baglanti &b, const QString &konu, const QString &mesaj) {
    auto it = b.kanallar.find(konu);
    if (it == b.kanallar.end()) return;
    // Copied out before the erase below destroys the channel that holds it.
    const QString joinRef = it->second.joinRef;
    // The timer may be the caller: let it finish before it goes.
    if (it->second.bitisSayaci) it->second.bitisSayaci.release()->deleteLater();
    b.kanallar.erase(it);
    Json sistem = Json::object();
    sistem["extension"] = "system";
    sistem["status"] = "error";
    sistem["message"] = json::ss(mesaj);
    gonder(b, konu, QStringLiteral("system"), sistem, nullptr);
    gonder(b, konu, QStringLiteral("phx_close"), Json::object(),
           joinRef.isEmpty() ? Json() : Json(json::ss(joinRef)));
  }

  // Runs all its checks before it touches kanallar, so a refused join leaves an earlier channel on
  // the same topic as it was. On success the client gets phx_reply first and then, if it asked for
  // changes, a system message.
  void katil(Baglanti &b, const QString &konu, const Json &yuk, const Json &ref, const Json &joinRefJ) {
    if (!konu.startsWith(kOnEk)) {
      cevapla(b, konu, ref, false, neden(QStringLiteral("unmatched topic")));
      return;
    }
    const QString ad = konu.mid(kOnEk.size());
    if (ad.isEmpty()) {
      cevapla(b, konu, ref, false, neden(QStringLiteral("TopicNameRequired: You must provide a topic name")));
      return;
    }
    if (!yuk.is_object()) {
      cevapla(b, konu, ref, false,
              neden(QStringLiteral("MalformedMessage: the join payload must be an object")));
      return;
    }
    // A join without its own token falls back to the key the connection was opened with.
    const QString jeton = json::metin(yuk.value("access_token", Json()));
    JetonSonucu js = jetonDenetle(b, jeton.isEmpty() ? b.apikey : jeton);
    if (!js.iddialar) {
      cevapla(b, konu, ref, false, neden(QStringLiteral("InvalidJWTToken: ") + js.hata));
      return;
    }

    // A config or change list of the wrong type is treated as empty instead of refusing the join.
    Json ayar = yuk.value("config", Json::object());
    if (!ayar.is_object()) ayar = Json::object();
    Json istenen = ayar.value("postgres_changes", Json::array());
    if (!istenen.is_array()) istenen = Json::array();

    Kanal k;
    // Uses the message's own ref when the client sent no join_ref.
    k.joinRef = json::metin(joinRefJ).isEmpty() ? json::metin(ref) : json::metin(joinRefJ);
    k.jeton = jeton.isEmpty() ? b.apikey : jeton;
    Json yanit = Json::array();
    QStringList hatalar;
    for (const Json &giris : istenen) {
      Baglama bg;
      // An entry that is not an object becomes an empty one, so the reply still has one item per
      // requested entry, in the same order.
      Json e = giris.is_object() ? giris : Json::object();
      // Upper case here matches the upper-cased change type in degisiklik, so "insert" works as
      // well as "INSERT".
      bg.olay = json::metin(e.value("event", Json())).toUpper();
      bg.sema = json::metin(e.value("schema", Json()));
      bg.tablo = json::metin(e.value("table", Json()));
      const QString suzgecMetni = json::metin(e.value("filter", Json()));
      static const QStringList olaylar{QStringLiteral("*"), QStringLiteral("INSERT"),
                                       QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
      if (!olaylar.contains(bg.olay)) {
        bg.gecerli = false;
        hatalar
            << QStringLiteral("Error parsing `event` params: %1").arg(json::metin(e.value("event", Json())));
      }
      if (!suzgecMetni.isEmpty()) {
        bg.suzgec = suzgecAyristir(suzgecMetni);
        if (!bg.suzgec) {
          bg.gecerli = false;
          hatalar << QStringLiteral("Error parsing `filter` params: %1").arg(suzgecMetni);
        }
      }
      // Hashed from the filter as the client wrote it, so the same entry gets the same id again
      // after a reconnect.
      bg.id = baglamaKimligi(bg.olay, bg.sema, bg.tablo, suzgecMetni);
      Json cikti = Json::object();
      cikti["id"] = bg.id;
      // The client's fields are echoed back, except an "id" of its own, which would overwrite the
      // computed one.
      for (auto it = e.begin(); it != e.end(); ++it) {
        if (it.key() != "id") cikti[it.key()] = it.value();
      }
      yanit.push_back(cikti);
      k.baglamalar.push_back(std::move(bg));
    }

    // With 100 channels open a new topic is refused, but joining one of those 100 again passes
    // because it replaces a channel.
    if (b.kanallar.size() >= kEnCokKanal && !b.kanallar.count(konu)) {
      cevapla(b, konu, ref, false, neden(QStringLiteral("ChannelRateLimitReached: Too many channels")));
      return;
    }
    // A join of a topic joined already replaces the old channel.
    b.kanallar.erase(konu);
    // The channel goes into the map before its timer is set, so the timeout handler can find it by
    // topic.
    auto [it, yeni] = b.kanallar.emplace(konu, std::move(k));
    bitisKur(b, konu, it->second, *js.iddialar);

    Json cevap = Json::object();
    cevap["postgres_changes"] = yanit;
    cevapla(b, konu, ref, true, cevap);
    if (!istenen.empty()) {
      Json sistem = Json::object();
      sistem["extension"] = "postgres_changes";
      // One bad entry turns this status to "error" although the join itself succeeded; the valid
      // bindings of the channel still receive changes.
      if (hatalar.isEmpty()) {
        sistem["status"] = "ok";
        sistem["message"] = "Subscribed to PostgreSQL";
      } else {
        sistem["status"] = "error";
        sistem["message"] = json::ss(hatalar.join(QStringLiteral("; ")));
      }
      sistem["channel"] = json::ss(ad);
      gonder(b, konu, QStringLiteral("system"), sistem, nullptr);
    }
  }

  // Swaps the token of one channel and keeps its bindings; other channels of the connection keep
  // their own tokens. A refused token closes the channel.
  void jetonYenile(Baglanti &b, const QString &konu, const Json &yuk) {
    auto it = b.kanallar.find(konu);
    if (it == b.kanallar.end()) return;
    const QString jeton = yuk.is_object() ? json::metin(yuk.value("access_token", Json())) : QString();
    // Repeating the current token changes nothing, and the running expiry timer stays in place.
    if (jeton.isEmpty() || jeton == it->second.jeton) return;
    JetonSonucu js = jetonDenetle(b, jeton);
    if (!js.iddialar) {
      kanaliKapat(b, konu,
                  js.suresiDoldu
                      ? js.hata
                      : QStringLiteral("Received an invalid access token from client: ") + js.hata);
      return;
    }
    it->second.jeton = jeton;
    bitisKur(b, konu, it->second, *js.iddialar);
  }

  void mesajAl(Baglanti &b, const QString &metin) {
    const Json m = json::ayristir(metin.toUtf8());
    if (!m.is_object()) {
      qWarning("gercek zamanli: JSON olmayan cerceve yok sayildi");
      return;
    }
    // Checks that the keys are present, not their values: "ref" may be null but must not be left
    // out.
    const bool tam = m.contains("topic") && m.contains("event") && m.contains("payload") && m.contains("ref");
    const Json ref = m.value("ref", Json());
    const QString konu = json::metin(m.value("topic", Json()));
    const QString olay = json::metin(m.value("event", Json()));
    const bool refUygun = ref.is_string() || ref.is_null() || ref.is_number_integer();
    if (!tam || konu.isEmpty() || olay.isEmpty() || !refUygun) {
      // Only a frame we can address gets an answer.
      if (!konu.isEmpty() && refUygun && !ref.is_null())
        cevapla(b, konu, ref, false, neden(QStringLiteral("malformed message")));
      qWarning("gercek zamanli: eksik alanli cerceve");
      return;
    }
    // The const lookup relies on the key being there, which the check of tam above guarantees.
    const Json &yuk = m["payload"];
    // This topic belongs to the connection rather than to a channel, so heartbeats are answered
    // without a join.
    if (konu == QLatin1String("phoenix")) {
      if (olay == QLatin1String("heartbeat")) cevapla(b, konu, ref, true, Json::object());
      return;
    }
    // Handled before the channel lookup, since a topic being joined is normally not in the map
    // yet.
    if (olay == QLatin1String("phx_join")) {
      katil(b, konu, yuk, ref, m.value("join_ref", Json()));
      return;
    }
    auto kanal = b.kanallar.find(konu);
    if (kanal == b.kanallar.end()) {
      cevapla(b, konu, ref, false, neden(QStringLiteral("unmatched topic")));
      return;
    }
    if (olay == QLatin1String("phx_leave")) {
      const QString joinRef = kanal->second.joinRef;
      // Erasing also destroys the expiry timer, so no second phx_close follows later.
      b.kanallar.erase(kanal);
      cevapla(b, konu, ref, true, Json::object());
      gonder(b, konu, QStringLiteral("phx_close"), Json::object(),
             joinRef.isEmpty() ? Json() : Json(json::ss(joinRef)));
      return;
    }
    if (olay == QLatin1String("access_token")) {
      jetonYenile(b, konu, yuk);
      return;
    }
    // broadcast, presence and the rest: not served here, and the real server
    // answers none of them unless asked to acknowledge.
  }

  void yeniWebSoketler() {
    // Drains the queue, as several sockets may be waiting by the time the signal is handled.
    while (QWebSocket *s = ws->nextPendingConnection()) {
      s->setMaxAllowedIncomingMessageSize(kEnBuyukMesaj);
      s->setMaxAllowedIncomingFrameSize(kEnBuyukMesaj);
      auto b = std::make_unique<Baglanti>();
      b->soket = s;
      // Empty when the client sent its key as a header; jetonDenetle treats an empty token as
      // anonymous, and basliklarHazir has checked the key by now.
      b->apikey = QUrlQuery(s->requestUrl()).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded);
      QObject::connect(s, &QWebSocket::textMessageReceived, q, [this, s](const QString &metin) {
        auto it = baglantilar.find(s);
        if (it != baglantilar.end()) mesajAl(*it->second, metin);
      });
      QObject::connect(s, &QWebSocket::binaryMessageReceived, q,
                       [](const QByteArray &) { qWarning("gercek zamanli: ikili cerceve yok sayildi"); });
      QObject::connect(s, &QWebSocket::disconnected, q, [this, s] {
        auto it = baglantilar.find(s);
        if (it == baglantilar.end()) return;
        // The entry goes first, taking the channels and their timers with it, and the socket is
        // deleted later because it is still emitting this signal.
        baglantilar.erase(it);
        s->deleteLater();
      });
      baglantilar.emplace(s, std::move(b));
    }
  }

  static void reddet(QTcpSocket *soket, int durum, const QByteArray &neden, const QString &hata) {
    Json g = Json::object();
    g["error"] = json::ss(hata);
    const QByteArray govde = json::yaz(g);
    QByteArray cevap = "HTTP/1.1 " + QByteArray::number(durum) + ' ' + neden + "\r\n";
    cevap += "Content-Type: application/json; charset=utf-8\r\n";
    cevap += "Content-Length: " + QByteArray::number(govde.size()) + "\r\n";
    cevap += "Connection: close\r\n\r\n";
    cevap += govde;
    // Connected before the close is requested, so the socket is deleted even if it disconnects at
    // once.
    QObject::connect(soket, &QTcpSocket::disconnected, soket, &QObject::deleteLater);
    soket->write(cevap);
    // Closes after the pending bytes are written; abort() would drop the answer.
    soket->disconnectFromHost();
    fprintf(stderr, "GET /realtime/v1/websocket %d\n", durum);
  }

  // The whole upgrade request has arrived: refuse it here, or let Qt answer it.
  void basliklarHazir(QTcpSocket *soket, const QByteArray &baslik) {
    const qsizetype satirSonu = baslik.indexOf("\r\n");
    const QList<QByteArray> istekSatiri = baslik.left(satirSonu).split(' ');
    // A request line without a second part gives an empty URL here, which then ends in the missing
    // key answer unless a header supplies one.
    const QUrl adres(QString::fromLatin1(istekSatiri.value(1)));
    const QUrlQuery sorgu(adres);
    QString apikey = sorgu.queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded);
    // The query parameter wins over the header. Splitting at "\n" leaves a "\r" on the lines,
    // which trimmed() removes.
    if (apikey.isEmpty()) {
      for (const QByteArray &satir : baslik.split('\n')) {
        const qsizetype iki = satir.indexOf(':');
        if (iki > 0 && satir.left(iki).trimmed().toLower() == "apikey")
          apikey = QString::fromUtf8(satir.mid(iki + 1).trimmed());
      }
    }
    const QString vsn = sorgu.queryItemValue(QStringLiteral("vsn"));
    // Consume the request before answering, so the client reads our answer
    // instead of a reset connection.
    if (apikey.isEmpty()) {
      soket->read(baslik.size());
      reddet(soket, 401, "Unauthorized", QStringLiteral("API key is missing"));
      return;
    }
    // Without a check function no key is accepted.
    if (!ayarlar.anahtarGecerli || !ayarlar.anahtarGecerli(apikey)) {
      soket->read(baslik.size());
      reddet(soket, 401, "Unauthorized", QStringLiteral("Invalid API key"));
      return;
    }
    if (!vsn.isEmpty() && vsn != QLatin1String("1.0.0")) {
      // Only the JSON-object frames of 1.0.0 are spoken here; failing loudly
      // beats a client waiting for answers it can never decode.
      soket->read(baslik.size());
      reddet(soket, 400, "Bad Request",
             QStringLiteral("Unsupported vsn %1: this server speaks 1.0.0").arg(vsn));
      return;
    }
    // Qt (6.4 included) starts on bytes that arrived before the hand-over.
    ws->handleConnection(soket);
  }
};

// The WebSocket server is a child object and goes away with the QObject base, while ic_ is a plain
// pointer that the destructor deletes.
GercekZamanliSunucu::GercekZamanliSunucu(Ayarlar ayarlar, QObject *ust) : QObject(ust), ic_(new Ic) {
  ic_->q = this;
  ic_->ayarlar = std::move(ayarlar);
  ic_->ws = new QWebSocketServer(QStringLiteral("yerel-arka-uc"), QWebSocketServer::NonSecureMode, this);
  ic_->ws->setHandshakeTimeout(kElSikismaSuresiMs);
  connect(ic_->ws, &QWebSocketServer::newConnection, this, [this] { ic_->yeniWebSoketler(); });
}

GercekZamanliSunucu::~GercekZamanliSunucu() {
  // The sockets may outlive us for a moment; they must not call back into us.
  for (auto &[s, b] : ic_->baglantilar) {
    // Detached before the abort: the disconnected handler would otherwise erase from the map this
    // loop is walking.
    s->disconnect(this);
    s->abort();
    s->deleteLater();
  }
  // Destroys the channel timers, whose handlers hold a pointer to Ic, ahead of Ic itself.
  ic_->baglantilar.clear();
  delete ic_;
}

// Takes charge of the socket, which is then deleted on refusal, timeout or disconnect, or passed
// on to Qt. Null is ignored.
void GercekZamanliSunucu::baglantiAl(QTcpSocket *soket) {
  if (!soket) return;
  // Entries of destroyed sockets turn null and are swept on the next arrival, which keeps the list
  // from growing without end.
  std::erase_if(ic_->elSikisanlar, [](const QPointer<QTcpSocket> &t) { return t.isNull(); });
  ic_->elSikisanlar.emplace_back(soket);
  // Wait (peeking only) until the header is complete, with a limit on size and time.
  auto *sayac = new QTimer(soket);
  sayac->setSingleShot(true);
  auto bak = [this, soket, sayac] {
    // The running timer doubles as the mark that the header is still awaited. Both readyRead and
    // the queued first look call this, and once stopped there is nothing left to do.
    if (!sayac->isActive()) return;
    // The 4 extra bytes leave room for the closing blank line, so a header of exactly 16384 bytes
    // before it is still accepted.
    const QByteArray eldeki = soket->peek(kEnBuyukBaslik + 4);
    const qsizetype son = eldeki.indexOf("\r\n\r\n");
    if (son < 0) {
      if (eldeki.size() > kEnBuyukBaslik) {
        sayac->stop();
        soket->disconnect(this);
        soket->readAll();
        Ic::reddet(soket, 431, "Request Header Fields Too Large", QStringLiteral("Request header too large"));
      }
      return;
    }
    sayac->stop();
    sayac->deleteLater();
    // Our handlers must go before the hand-over, or the disconnected one would delete a socket
    // that Qt has taken on.
    soket->disconnect(this);
    // The cut includes the blank line: with son at 200 the header is 204 bytes, which is also how
    // much a refusal reads off the socket.
    ic_->basliklarHazir(soket, eldeki.left(son + 4));
  };
  connect(sayac, &QTimer::timeout, this, [this, soket] {
    // Detached first so that abort() doesn't also run the disconnected handler below.
    soket->disconnect(this);
    soket->abort();
    soket->deleteLater();
  });
  connect(soket, &QTcpSocket::readyRead, this, bak);
  connect(soket, &QTcpSocket::disconnected, this, [this, soket] {
    soket->disconnect(this);
    soket->deleteLater();
  });
  sayac->start(kElSikismaSuresiMs);
  // Bytes that arrived before the connect above may bring no further readyRead, so one look is
  // queued. The socket as context cancels it if the socket dies first.
  if (soket->bytesAvailable() > 0) QTimer::singleShot(0, soket, bak);
}

// Builds the change once and offers it to the channels of all registered connections. Bindings are
// matched against the old row for a DELETE and the new row otherwise.
void GercekZamanliSunucu::degisiklik(const QString &tablo, const QString &tur, const Json &kayit,
                                     const Json &eskiKayit) {
  const QString t = tur.toUpper();
  const bool silme = t == QLatin1String("DELETE");
  const Json &bakilan = silme ? eskiKayit : kayit;

  Json veri = Json::object();
  veri["schema"] = "public";
  veri["table"] = json::ss(tablo);
  veri["commit_timestamp"] = json::ss(simdiMetni());
  veri["type"] = json::ss(t);
  Json sutunlar = Json::array();
  // Columns come from the row used for matching, or from the other one when that is not an object.
  const Json &ornek = bakilan.is_object() ? bakilan : (kayit.is_object() ? kayit : eskiKayit);
  if (ornek.is_object()) {
    for (auto it = ornek.begin(); it != ornek.end(); ++it) {
      Json s = Json::object();
      s["name"] = it.key();
      s["type"] = json::ss(tipAdi(it.value()));
      sutunlar.push_back(s);
    }
  }
  veri["columns"] = sutunlar;
  // INSERT carries record, DELETE carries old_record, and UPDATE carries both.
  if (!silme) veri["record"] = kayit.is_object() ? kayit : Json::object();
  if (silme || t == QLatin1String("UPDATE"))
    veri["old_record"] = eskiKayit.is_object() ? eskiKayit : Json::object();
  veri["errors"] = nullptr;

  QByteArray veriMetni;
  // Sending never re-enters us today, but walk a copy so that it never could break the loop.
  std::vector<QWebSocket *> soketler;
  for (auto &[s, b] : ic_->baglantilar) soketler.push_back(s);
  for (QWebSocket *s : soketler) {
    auto bit = ic_->baglantilar.find(s);
    if (bit == ic_->baglantilar.end()) continue;
    Baglanti *b = bit->second.get();
    for (auto &[konu, k] : b->kanallar) {
      Json kimlikler = Json::array();
      for (const Baglama &bg : k.baglamalar) {
        if (!bg.gecerli) continue;
        if (bg.olay != QLatin1String("*") && bg.olay != t) continue;
        // The change is always in schema "public"; a binding that names no schema has an empty
        // text here and matches nothing.
        if (bg.sema != QLatin1String("*") && bg.sema != QLatin1String("public")) continue;
        if (!bg.tablo.isEmpty() && bg.tablo != QLatin1String("*") && bg.tablo != tablo) continue;
        if (bg.suzgec && !bg.suzgec->uyar(bakilan)) continue;
        // Identical entries in one join share an id, which must appear once in the frame.
        bool varMi = false;
        for (const auto &v : kimlikler) varMi = varMi || v.get<qint64>() == bg.id;
        if (!varMi) kimlikler.push_back(bg.id);
      }
      // A channel gets one frame per change that lists all its matching ids, not one frame per
      // binding.
      if (kimlikler.empty()) continue;
      // The change is written once and set into each channel's frame as text:
      // the same frame as gonder() writes, without copying the row per channel.
      if (veriMetni.isEmpty()) veriMetni = json::yaz(veri);
      QByteArray cerceve;
      cerceve.reserve(veriMetni.size() + 128);
      cerceve += "{\"topic\":";
      // The client chose the topic, so it is written as JSON to have quotes and backslashes
      // escaped.
      cerceve += json::yaz(Json(json::ss(konu)));
      cerceve += ",\"event\":\"postgres_changes\",\"payload\":{\"ids\":";
      cerceve += json::yaz(kimlikler);
      cerceve += ",\"data\":";
      cerceve += veriMetni;
      cerceve += "},\"ref\":null}";
      b->soket->sendTextMessage(QString::fromUtf8(cerceve));
    }
  }
}

void GercekZamanliSunucu::hepsiniKes() {
  // Abort, not a closing handshake: clients see a dropped line and reconnect.
  std::vector<QWebSocket *> hepsi;
  for (auto &[s, b] : ic_->baglantilar) hepsi.push_back(s);
  // Emptied before the aborts, so a late callback finds no connection to act on.
  ic_->baglantilar.clear();
  for (QWebSocket *s : hepsi) {
    s->disconnect(this);
    s->abort();
    s->deleteLater();
  }
  // Our handlers stay attached here on purpose of cleanup: a socket still waiting for its header
  // is deleted by the disconnected handler of baglantiAl.
  for (const QPointer<QTcpSocket> &t : ic_->elSikisanlar) {
    if (t) t->abort();
  }
  ic_->elSikisanlar.clear();
}

// Counts upgraded connections; sockets still in the handshake are not included.
int GercekZamanliSunucu::baglantiSayisi() const { return static_cast<int>(ic_->baglantilar.size()); }
