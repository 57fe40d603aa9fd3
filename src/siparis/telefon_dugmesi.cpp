#include "siparis/telefon_dugmesi.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_gorusme.h"
#include "servis/ses.h"
#include "siparis/siparisler.h"
#include "tema/tema.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using tema::Rol;

namespace {

Json aramaIstegi(const QString &kod, qint64 id) {
  Json a = Json::object();
  a["firma"] = json::ss(kod);
  a["arama"] = id;
  return a;
}
QList<QPair<QString, QString>> aramaSorgusu(const QString &ad) { return {{ad, QStringLiteral("1")}}; }

bool aramaBitti(const Json &a) { return json::metin(json::uye(a, "durum")) == QLatin1String("bitti"); }

// The pop-up's one entry: the calls, drawn again on every change.
class AramaListesi : public QWidget {
 public:
  AramaListesi(TelefonDugmesi *dugme, QWidget *ust) : QWidget(ust), dugme_(dugme) {
    auto *y = new QVBoxLayout(this);
    y->setContentsMargins(8, 8, 8, 8);
    connect(&dugme->degisim(), &GozlenenSayac::degisti, this, [this] { ciz(); });
    connect(ses_gorusme::canliGorusme(), &Gozlenen::degisti, this, [this] { ciz(); });
    ciz();
  }

 private:
  void ciz() {
    if (!dugme_) return;
    bilesenler::cikarSonraSil(icerik_);
    icerik_ = dugme_->icerik(this);
    layout()->addWidget(icerik_);
  }
  QPointer<TelefonDugmesi> dugme_;
  QWidget *icerik_ = nullptr;
};

}  // namespace

TelefonDugmesi::TelefonDugmesi(QString kod, bool genis, QWidget *ust, std::chrono::milliseconds aralik)
    : QToolButton(ust), kod_(std::move(kod)), genis_(genis) {
  setObjectName(QStringLiteral("telefonDugmesi"));
  setText(QStringLiteral("📞"));
  if (genis_) {
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedSize(44, 44);
  }
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(aralik);
  connect(zamanlayici_, &QTimer::timeout, this, &TelefonDugmesi::oku);
  connect(this, &QToolButton::clicked, this, &TelefonDugmesi::ac);
  connect(ses_gorusme::sonHata(), &Gozlenen::degisti, this, [this] {
    const QString h = ses_gorusme::sonHata()->deger();
    if (!h.isEmpty()) degis([this, h] { hata_ = h; });
  });
  ciz();
  [](QPointer<TelefonDugmesi> ben, QString kod) -> QCoro::Task<> {
    Json c;
    try {
      c = co_await baglantilar::oku(kod);
    } catch (...) {
      // The button stays grey: no line, nothing polled.
      co_return;
    }
    bool var = false;
    for (const Json &b : json::liste(c))
      if (json::metin(json::uye(b, "tur")) == QLatin1String("twilio") &&
          json::metin(json::uye(b, "durum")) == QLatin1String("bagli"))
        var = true;
    if (!var || !ben) co_return;
    ben->bagli_ = true;
    ben->ciz();
    ben->oku();
    ben->zamanlayici_->start();
  }(QPointer<TelefonDugmesi>(this), kod_);
}

bool TelefonDugmesi::calmali(const Json &aramalar, const std::optional<QSet<qint64>> &bilinen) {
  if (!bilinen) return false;
  for (const Json &a : json::liste(aramalar)) {
    if (!a.is_object() || aramaBitti(a)) continue;
    const auto id = json::tamSayiMi(json::uye(a, "id"));
    if (id && !bilinen->contains(*id)) return true;
  }
  return false;
}

QString TelefonDugmesi::durumEtiketi(const QString &d) {
  if (d == QLatin1String("caliyor")) return QStringLiteral("çalıyor");
  if (d == QLatin1String("yz")) return QStringLiteral("yapay zekâ konuşuyor");
  if (d == QLatin1String("yonetici")) return QStringLiteral("sizde");
  if (d == QLatin1String("bitti")) return QStringLiteral("bitti");
  return d;
}

void TelefonDugmesi::oku() {
  [](QPointer<TelefonDugmesi> ben, QString kod) -> QCoro::Task<> {
    Json c;
    try {
      c = co_await Agac::rpc(QStringLiteral("aramalarim"), siparisler::istek(kod));
    } catch (...) {
      // The last calls stay; the next poll comes 4 s later.
      co_return;
    }
    if (!ben) co_return;
    Json liste = Json::array();
    for (const Json &a : json::liste(c))
      if (a.is_object()) liste.push_back(a);
    if (calmali(liste, ben->bilinen_)) Ses::olay(QStringLiteral("telefon"));
    QSet<qint64> yeni = ben->bilinen_.value_or(QSet<qint64>{});
    for (const Json &a : liste)
      if (const auto id = json::tamSayiMi(json::uye(a, "id"))) yeni.insert(*id);
    ben->bilinen_ = std::move(yeni);
    ben->degis([&] { ben->aramalar_ = std::move(liste); });
  }(QPointer<TelefonDugmesi>(this), kod_);
}

void TelefonDugmesi::degis(const std::function<void()> &degisiklik) {
  degisiklik();
  ciz();
  degisim_.artir();
}

void TelefonDugmesi::durumYaz(qint64 id, const QString &durum) {
  for (Json &a : aramalar_)
    if (json::tamSayiMi(json::uye(a, "id")) == id) a["durum"] = json::ss(durum);
}

void TelefonDugmesi::ciz() {
  ogeler::Rol rol = ogeler::Rol::durumTusu;
  if (!bagli_) {
    rol = ogeler::Rol::kapaliDurumTusu;
    setToolTip(QStringLiteral(
        "Telefon hattı bağlı değil: Ayarlar › Bağlantılar › Telefon hattı (Twilio). Bağlanınca "
        "arama gelince burası çalar, yapay zekâ karşılar."));
  } else {
    int etkin = 0;
    for (const Json &a : aramalar_)
      if (!aramaBitti(a)) ++etkin;
    if (etkin > 0) {
      rol = ogeler::Rol::basariDurumTusu;
      setToolTip(QString::number(etkin) + QStringLiteral(" arama sürüyor"));
    } else {
      setToolTip(QStringLiteral("Telefon hattı bağlı"));
    }
  }
  ogeler::rol(this, rol,
              QStringLiteral("QToolButton{border-radius:%1px;font-size:16pt;}").arg(genis_ ? 12 : 22));
}

void TelefonDugmesi::ac() {
  if (!bagli_) return;
  auto *menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("aramalarMenusu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto *eylem = new QWidgetAction(menu);
  eylem->setDefaultWidget(new AramaListesi(this, menu));
  menu->addAction(eylem);
  menu->popup(mapToGlobal(QPoint(0, height())));
}

QWidget *TelefonDugmesi::icerik(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("aramalar"));
  w->setFixedWidth(320);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  auto *b = new QLabel(QStringLiteral("Aramalar"), w);
  tema::stilVer(b, QStringLiteral("font-weight:bold;"));
  y->addWidget(b);
  if (aramalar_.empty()) {
    auto *bos = new QLabel(QStringLiteral("Bugün arama yok."), w);
    ogeler::rol(bos, ogeler::Rol::ikincil);
    y->addWidget(bos);
  }
  const auto canli = ses_gorusme::canliGorusme()->deger();
  for (const Json &a : aramalar_) {
    const qint64 id = json::tamSayi(json::uye(a, "id"));
    const QString durum = json::metin(json::uye(a, "durum"));
    const bool bitti = durum == QLatin1String("bitti");
    auto *kutu = new QFrame(w);
    kutu->setObjectName(QStringLiteral("arama%1").arg(id));
    ogeler::rol(kutu, bitti ? ogeler::Rol::inceCerceve : ogeler::Rol::aramaCerceve,
                QStringLiteral("QFrame#arama%1{border-radius:6px;}").arg(id));
    if (bitti) {
      auto *s = new QGraphicsOpacityEffect(kutu);
      s->setOpacity(0.6);
      kutu->setGraphicsEffect(s);
    }
    auto *ky = new QVBoxLayout(kutu);
    const QString arayan = json::uye(a, "arayan").is_null() ? QStringLiteral("gizli numara")
                                                            : deger::metinHali(json::uye(a, "arayan"));
    auto *satir = new QLabel(siparisler::saat(json::uye(a, "baslangic")) + QStringLiteral("  ") + arayan +
                                 QStringLiteral("  ") + durumEtiketi(durum),
                             kutu);
    satir->setObjectName(QStringLiteral("baslik"));
    ky->addWidget(satir);
    const Json &dokum = json::liste(json::uye(a, "dokum"));
    const size_t bas = dokum.size() > 6 ? dokum.size() - 6 : 0;
    for (size_t i = bas; i < dokum.size(); ++i) {
      const QString kim = json::metin(json::uye(dokum[i], "kim"));
      QString ad = QStringLiteral("Yapay zekâ");
      QString r = tema::css(tema::Rol::siparisHazirOldu);
      if (kim == QLatin1String("musteri")) {
        ad = QStringLiteral("Müşteri");
        r = renk::css(renk::Rol::metin);
      } else if (kim == QLatin1String("yonetici")) {
        ad = QStringLiteral("Siz");
        r = tema::css(tema::Rol::siparisSiz);
      }
      auto *e = new QLabel(QStringLiteral("<span style=\"color:%1\">%2</span>: %3")
                               .arg(r, ad, deger::metinHali(json::uye(dokum[i], "metin")).toHtmlEscaped()),
                           kutu);
      e->setObjectName(QStringLiteral("dokum"));
      e->setWordWrap(true);
      tema::stilVer(e, QStringLiteral("font-size:12pt;"));
      ky->addWidget(e);
    }
    auto *dugmeler = new QHBoxLayout;
    if (durum == QLatin1String("caliyor") || durum == QLatin1String("yz")) {
      auto *k = new QPushButton(
          katiliyor_ ? QStringLiteral("Bağlanıyor…") : QStringLiteral("🎧 Görüşmeye katıl"), kutu);
      k->setObjectName(QStringLiteral("katil"));
      k->setToolTip(QStringLiteral("Panelden dinleyip konuşun; yapay zekâ susar"));
      k->setEnabled(!katiliyor_);
      connect(k, &QPushButton::clicked, this, [this, id] { katil(id); });
      dugmeler->addWidget(k);
      auto *t = new QPushButton(QStringLiteral("Telefonuma aktar"), kutu);
      t->setObjectName(QStringLiteral("devral"));
      t->setToolTip(QStringLiteral("Görüşme telefonunuza aktarılır"));
      connect(t, &QPushButton::clicked, this, [this, id] { devral(id); });
      dugmeler->addWidget(t);
    } else if (durum == QLatin1String("yonetici")) {
      const bool burada = canli && canli->aramaId == id;
      if (burada) {
        auto *n = new QLabel(QStringLiteral("🎧 Görüşmedesiniz"), kutu);
        n->setObjectName(QStringLiteral("gorusmedesiniz"));
        ogeler::rol(n, ogeler::Rol::notSeridiZemini, QStringLiteral("padding:4px;border-radius:4px;"));
        dugmeler->addWidget(n);
      } else {
        auto *k = new QPushButton(QStringLiteral("🎧 Yeniden katıl"), kutu);
        k->setObjectName(QStringLiteral("katil"));
        k->setEnabled(!katiliyor_);
        connect(k, &QPushButton::clicked, this, [this, id] { katil(id); });
        dugmeler->addWidget(k);
      }
      auto *yz = new QPushButton(QStringLiteral("Yapay zekâya bırak"), kutu);
      yz->setObjectName(QStringLiteral("yzyeBirak"));
      ogeler::rol(yz, ogeler::Rol::cozulduRozeti);
      connect(yz, &QPushButton::clicked, this, [this, id] { yzyeBirak(id); });
      dugmeler->addWidget(yz);
      if (burada) {
        auto *ay = new QPushButton(QStringLiteral("Ayrıl"), kutu);
        ay->setObjectName(QStringLiteral("ayril"));
        ay->setToolTip(QStringLiteral("Yalnız siz ayrılırsınız"));
        connect(ay, &QPushButton::clicked, this, [] { ses_gorusme::gorusmedenAyril(); });
        dugmeler->addWidget(ay);
      }
    }
    ky->addLayout(dugmeler);
    y->addWidget(kutu);
  }
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, w);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hataKoyu);
    y->addWidget(h);
  }
  return w;
}

void TelefonDugmesi::katil(qint64 id) {
  if (katiliyor_) return;
  degis([this] {
    hata_.clear();
    katiliyor_ = true;
  });
  [](QPointer<TelefonDugmesi> ben, qint64 id, QString kod) -> QCoro::Task<> {
    const auto cevap = co_await ses_gorusme::gorusmeyeKatil(ben->window(), id, kod);
    if (!ben) co_return;
    ben->degis([&] {
      ben->katiliyor_ = false;
      if (!cevap)
        ben->durumYaz(id, QStringLiteral("yonetici"));
      else
        ben->hata_ = *cevap;
    });
  }(QPointer<TelefonDugmesi>(this), id, kod_);
}

void TelefonDugmesi::devral(qint64 id) {
  degis([this] { hata_.clear(); });
  [](QPointer<TelefonDugmesi> ben, qint64 id, QString kod) -> QCoro::Task<> {
    try {
      co_await Agac::fonksiyon(QStringLiteral("baglanti"), aramaIstegi(kod, id),
                               aramaSorgusu(QStringLiteral("devral")));
      if (ben) ben->degis([&] { ben->durumYaz(id, QStringLiteral("yonetici")); });
    } catch (...) {
      QString h = paketler::hataMetni(std::current_exception());
      if (h.isEmpty()) h = QStringLiteral("Arama aktarılamadı.");
      if (ben) ben->degis([&] { ben->hata_ = h; });
    }
  }(QPointer<TelefonDugmesi>(this), id, kod_);
}

void TelefonDugmesi::yzyeBirak(qint64 id) {
  degis([this] { hata_.clear(); });
  [](QPointer<TelefonDugmesi> ben, qint64 id, QString kod) -> QCoro::Task<> {
    try {
      co_await Agac::fonksiyon(QStringLiteral("baglanti"), aramaIstegi(kod, id),
                               aramaSorgusu(QStringLiteral("yzyebirak")));
      const auto canli = ses_gorusme::canliGorusme()->deger();
      if (canli && canli->aramaId == id) co_await ses_gorusme::gorusmedenAyril();
      if (ben) ben->degis([&] { ben->durumYaz(id, QStringLiteral("yz")); });
    } catch (...) {
      QString h = paketler::hataMetni(std::current_exception());
      if (h.isEmpty()) h = QStringLiteral("Yapay zekâya bırakılamadı.");
      if (ben) ben->degis([&] { ben->hata_ = h; });
    }
  }(QPointer<TelefonDugmesi>(this), id, kod_);
}
