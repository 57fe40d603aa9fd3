// Realtime client: Phoenix channels (protocol 1.0.0) over one WebSocket, the
// way the hosted backend's realtime service speaks them.
//
// One socket per client, opened when the first channel subscribes and closed
// when the last channel has left. Each channel carries database-change bindings
// ("postgres_changes"); the join reply gives each binding an id, and incoming
// changes are routed by those ids. A lost connection (closed by the server,
// network failure, unanswered heartbeat) is re-opened with back-off and every
// channel is joined again, reporting "subscribed" each time.
//
// Start-up wiring: whoever starts the session creates one client and makes it
// the process-wide one, e.g.
//
//   auto *gz = new GercekZamanliIstemci(adres, anahtar, [] { return jeton(); }, qApp);
//   GercekZamanliIstemci::ortakAyarla(gz);
//   QObject::connect(oturum, &...::jetonDegisti, gz, &GercekZamanliIstemci::erisimJetonuDegisti);
//
// (gercek_zamanli_kurulum.h does exactly this for the program's backend client.)
//
// Everything runs on the thread that owns the client (the UI thread).
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/json.h"

class QTimer;
class QWebSocket;
class GercekZamanliIstemci;

// Status reports of a channel.
enum class KanalDurumu {
  AboneOldu,   // joined ("subscribed"); again after every re-join
  Kapandi,     // the server closed the channel ("closed")
  Hata,        // join refused, bindings mismatch, channel or connection error ("error")
  ZamanAsimi,  // no join reply in time ("time-out")
};

// "subscribed", "closed", "error", "time-out" (for logs and tests).
QString kanalDurumuMetni(KanalDurumu durum);

// Intervals of the protocol; tests shorten them.
struct GercekZamanliAraliklar {
  std::chrono::milliseconds kalpAtisi{25000};   // heartbeat period
  std::chrono::milliseconds zamanAsimi{10000};  // join / leave / connect time-out
  // Waits before the n-th reconnect (and channel re-join) try; the last one repeats.
  std::vector<std::chrono::milliseconds> geriCekilme{
      std::chrono::milliseconds(1000), std::chrono::milliseconds(2000), std::chrono::milliseconds(5000),
      std::chrono::milliseconds(10000)};
};

class GercekZamanliKanal : public QObject {
  Q_OBJECT
 public:
  using DegisiklikIsleyici = std::function<void(const Json &veri)>;
  using DurumIsleyici = std::function<void(KanalDurumu durum, const QString &ayrinti)>;

  QString ad() const { return ad_; }
  QString konu() const { return QStringLiteral("realtime:") + ad_; }
  bool katildi() const { return hal_ == Hal::Katildi; }

  // Adds a database-change binding; call before abone(). `olay` is "*",
  // "INSERT", "UPDATE" or "DELETE"; an empty `filtre` means no filter
  // (otherwise "sutun=eq.deger"). The handler receives the change's `data`
  // map (type, table, schema, record, old_record, commit_timestamp, ...).
  GercekZamanliKanal *degisiklikDinle(const QString &olay, const QString &sema, const QString &tablo,
                                      const QString &filtre, DegisiklikIsleyici isleyici);

  // Joins the channel (connecting the socket if needed) and reports every
  // status change to `durum`. A second call only replaces the status handler.
  void abone(DurumIsleyici durum = {});

 private:
  friend class GercekZamanliIstemci;
  enum class Hal { Yeni, Katiliyor, Katildi, Bekliyor, Ayriliyor, Bitti };
  struct Bag {
    QString olay, sema, tablo, filtre;
    DegisiklikIsleyici isleyici;
    Json kimlik;  // the id from the join reply; null until joined
  };

  GercekZamanliKanal(GercekZamanliIstemci *istemci, QString ad);

  GercekZamanliIstemci *istemci_;
  QString ad_;
  std::vector<Bag> baglar_;
  DurumIsleyici durumIsleyici_;
  Hal hal_ = Hal::Yeni;
  QString katilmaRef_;  // ref of the current phx_join (its join_ref)
  QString ayrilmaRef_;
  QString jeton_;         // the access token this channel's server side last got
  QTimer *zamanAsimi_;    // join or leave time-out
  QTimer *yenidenKatil_;  // back-off before a re-join on a live socket
  int katilmaDenemesi_ = 0;
};

class GercekZamanliIstemci : public QObject {
  Q_OBJECT
 public:
  // `taban`: the backend's base address (http → ws, https → wss);
  // `anahtar`: the publishable key (socket's apikey parameter);
  // `jeton`: gives the current access token (the user's, or the key).
  GercekZamanliIstemci(QString taban, QString anahtar, std::function<QString()> jeton,
                       QObject *ust = nullptr);
  ~GercekZamanliIstemci() override;

  // The process-wide client (nullptr until start-up sets one). Not owned.
  static GercekZamanliIstemci *ortak();
  static void ortakAyarla(GercekZamanliIstemci *istemci);

  void araliklariAyarla(const GercekZamanliAraliklar &araliklar);
  const GercekZamanliAraliklar &araliklar() const { return araliklar_; }

  // The channel of that name: an active one of the same name is returned as
  // is (it is shared), otherwise a new one. Owned by the client.
  GercekZamanliKanal *kanal(const QString &ad);
  // Leaves the channel (phx_leave) and forgets it; no callback of it runs
  // afterwards and the pointer must not be used again. The socket closes once
  // no channel is left.
  void kanalKaldir(GercekZamanliKanal *kanal);
  QList<GercekZamanliKanal *> kanallar() const;

  bool bagli() const;
  QUrl soketAdresi() const;

 public Q_SLOTS:
  // The access token changed: re-read it and send it to every joined channel
  // (later joins use it too). Sends nothing when it did not change.
  void erisimJetonuDegisti();

 Q_SIGNALS:
  void baglandi();
  void baglantiKoptu();

 private:
  friend class GercekZamanliKanal;

  QString yeniRef();
  void gonder(const QString &konu, const QString &olay, const Json &yuk, const QString &ref,
              const QString &katilmaRef = {});
  void baglan();
  void baglantiKuruldu();
  void soketKapandi(QWebSocket *soket);
  void soketiBirak(const QString &neden);
  void yenidenBaglanmayiKur();
  void kalpAtisiZamani();
  void cerceveGeldi(const QString &metin);
  void kapatGerekiyorsa();

  void katil(GercekZamanliKanal *k);
  void katilmaCevabi(GercekZamanliKanal *k, const Json &yuk);
  void katilmaZamanAsimi(GercekZamanliKanal *k);
  void ayril(GercekZamanliKanal *k);
  void ayrilmaBitti(GercekZamanliKanal *k);
  void hataliKanal(GercekZamanliKanal *k, KanalDurumu durum, const QString &ayrinti);
  void durumBildir(GercekZamanliKanal *k, KanalDurumu durum, const QString &ayrinti);
  void degisiklikDagit(GercekZamanliKanal *k, const Json &yuk);
  std::chrono::milliseconds bekleme(int deneme) const;

  QString taban_, anahtar_;
  std::function<QString()> jeton_;
  GercekZamanliAraliklar araliklar_;
  QWebSocket *soket_ = nullptr;
  bool bagli_ = false;
  std::vector<GercekZamanliKanal *> kanallar_;
  quint64 sonRef_ = 0;
  QString kalpRef_;
  QTimer *kalpAtisi_;
  QTimer *yenidenBaglan_;
  QTimer *baglanmaZamanAsimi_;
  int baglanmaDenemesi_ = 0;
};
