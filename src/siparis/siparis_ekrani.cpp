#include "siparis/siparis_ekrani.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "servis/fis.h"
#include "siparis/hazir_dugmesi.h"
#include "siparis/masa_ayri_odeme.h"
#include "siparis/odeme_al.h"
#include "siparis/odeme_ortak.h"
#include "siparis/paket_odeme.h"
#include "siparis/platform_kontrolleri.h"
#include "siparis/siparis_arka.h"
#include "tema/yazi_tipi.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/paketler_islem.h"
#include "veri/siparis_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler {

namespace detail {

namespace {

QString durumOf(const Json &s) { return json::metin(json::uye(s, "durum")); }
bool var(const Json &s, const char *k) { return !json::uye(s, k).is_null(); }
qint64 zamanOf(const Json &s) { return json::tamSayi(json::uye(s, "zaman")); }
// Cancelled by the business or refused.
bool iptalEdildi(const Json &s) {
  const QString durum = durumOf(s);
  return durum == QLatin1String("iptal") || durum == QLatin1String("reddedildi");
}
bool ayniId(const Json &a, const Json &b) {
  const auto x = json::tamSayiMi(json::uye(a, "id"));
  return x && x == json::tamSayiMi(json::uye(b, "id"));
}

// The action keys' size; the filled ones are bold.
const QString islemOlcusu = QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;}");
const QString doluOlcu = QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;font-weight:600;}");

QPushButton *islemDugmesi(const QString &metin, const QString &ad, ogeler::Rol rol, const QString &olcu,
                          QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  d->setObjectName(ad);
  d->setCursor(Qt::PointingHandCursor);
  ogeler::rol(d, rol, olcu);
  return d;
}

QLabel *yazi(const QString &metin, const QString &ad, QWidget *ust, const QString &olcu = {}) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  if (!olcu.isEmpty()) renk::stilVer(l, olcu);
  return l;
}

// The same in a role, with the sizes of its own.
QLabel *yazi(const QString &metin, const QString &ad, QWidget *ust, ogeler::Rol rol,
             const QString &olcu = {}) {
  QLabel *l = yazi(metin, ad, ust);
  ogeler::rol(l, rol, olcu);
  return l;
}

// A money row: label on the left taking the free width, value on the right.
QWidget *satir(const QString &sol, const QString &sag, const QString &ad, QWidget *ust,
               std::optional<ogeler::Rol> rol = std::nullopt, const QString &olcu = {}) {
  auto *w = new QWidget(ust);
  w->setObjectName(ad);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(12, 6, 12, 6);
  auto *a = rol ? yazi(sol, QStringLiteral("sol"), w, *rol, olcu) : yazi(sol, QStringLiteral("sol"), w, olcu);
  auto *b = rol ? yazi(sag, QStringLiteral("sag"), w, *rol, olcu) : yazi(sag, QStringLiteral("sag"), w, olcu);
  b->setWordWrap(false);
  h->addWidget(a, 1);
  h->addWidget(b);
  return w;
}

QComboBox *masaSecici(const Json &masalar, QWidget *ust) {
  auto *c = new QComboBox(ust);
  for (const Json &m : json::liste(masalar)) {
    const QString alan = json::metin(json::uye(m, "alan"));
    const QString ad = deger::yazi(m, "ad");
    c->addItem(alan.isEmpty() ? ad : alan + QStringLiteral(" · ") + ad,
               QVariant::fromValue<qint64>(json::tamSayi(json::uye(m, "id"))));
  }
  return c;
}

// The customer's name, phone, address and note; nothing without any of them.
QWidget *musteriBilgisi(const Json &m, QWidget *ust) {
  if (!m.is_object() || !(var(m, "ad") || var(m, "adres") || var(m, "not"))) return nullptr;
  auto *k = new QWidget(ust);
  k->setObjectName(QStringLiteral("musteri"));
  auto *kl = new QVBoxLayout(k);
  kl->setContentsMargins(0, 0, 0, 0);
  QString ad = deger::yazi(m, "ad");
  if (var(m, "telefon")) ad += QStringLiteral(" · ") + deger::yazi(m, "telefon");
  kl->addWidget(yazi(ad, QStringLiteral("ad"), k, QStringLiteral("font-weight:700;")));
  if (var(m, "adres")) kl->addWidget(yazi(deger::yazi(m, "adres"), QStringLiteral("adres"), k));
  if (var(m, "not"))
    kl->addWidget(yazi(QStringLiteral("Not: ") + deger::yazi(m, "not"), QStringLiteral("not"), k,
                       ogeler::Rol::ikincil));
  return k;
}

// What the discount is made of: "kupon X", "hediye", "N puan".
QString indirimParcalari(const Json &s) {
  QStringList parcalar;
  const Json &a = json::uye(s, "indirimAyrinti");
  if (json::uye(a, "kupon").is_object())
    parcalar << QStringLiteral("kupon ") + deger::yazi(json::uye(a, "kupon"), "kod");
  const Json &hediye = json::uye(a, "hediye");
  if (!hediye.is_null() && hediye != Json(0) && hediye != Json(false)) parcalar << QStringLiteral("hediye");
  const Json &puan = json::uye(a, "puan");
  if (!puan.is_null() && json::gercek(puan) != 0) parcalar << deger::yazi(puan) + QStringLiteral(" puan");
  return parcalar.join(QStringLiteral(", "));
}

// The lines with their amounts, the delivery fee, the discount and the total;
// a cancelled order's lines are struck through.
QWidget *kalemTablosu(const Json &s, bool iptal, QWidget *ust) {
  auto *kalemler = new QFrame(ust);
  kalemler->setObjectName(QStringLiteral("kalemler"));
  ogeler::rol(kalemler, ogeler::Rol::inceCerceve, QStringLiteral("#kalemler{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(kalemler);
  kl->setContentsMargins(0, 0, 0, 0);
  kl->setSpacing(0);
  const std::optional<ogeler::Rol> cizgi = iptal ? std::optional(ogeler::Rol::sonuk) : std::nullopt;
  const QString cizgiOlcu = iptal ? QStringLiteral("text-decoration:line-through;") : QString();
  int no = 0;
  for (const Json &k : json::liste(json::uye(s, "kalemler"))) {
    const auto fiyat = json::gercekMi(json::uye(k, "fiyat"));
    const QString tutar = fiyat ? para::tlKisa(json::gercek(json::uye(k, "adet")) * *fiyat) : QString();
    kl->addWidget(satir(deger::yazi(k, "adet") + QStringLiteral(" × ") + deger::yazi(k, "ad"), tutar,
                        QStringLiteral("kalem:%1").arg(no++), kalemler, cizgi, cizgiOlcu));
    auto *ayrac = new QFrame(kalemler);
    ayrac->setFrameShape(QFrame::HLine);
    kl->addWidget(ayrac);
  }
  const double teslim = json::gercek(json::uye(s, "teslimUcreti"));
  if (teslim != 0)
    kl->addWidget(satir(QStringLiteral("Teslimat ücreti"), para::tlKisa(teslim),
                        QStringLiteral("teslimUcreti"), kalemler));
  const double indirim = json::gercek(json::uye(s, "indirim"));
  if (indirim != 0)
    kl->addWidget(satir(QStringLiteral("İndirim ") + indirimParcalari(s),
                        QString(QChar(0x2212)) + para::tlKisa(indirim), QStringLiteral("indirim"), kalemler,
                        ogeler::Rol::basari));
  kl->addWidget(satir(QStringLiteral("Toplam"), para::tlKisa(json::gercek(json::uye(s, "toplam"))),
                      QStringLiteral("toplam"), kalemler, std::nullopt, QStringLiteral("font-weight:700;")));
  return kalemler;
}

}  // namespace

bool bitti(const Json &s) { return siparis_metinleri::bitti(s); }

bool platformSiparisi(const Json &s) {
  return json::metin(json::uye(s, "kaynak")) == QLatin1String("platform") && var(s, "platform");
}

bool duzenlenebilir(const Json &s) {
  if (platformSiparisi(s)) return false;
  const QString d = durumOf(s);
  if (d == QLatin1String("pakette")) return true;
  return (d == QLatin1String("masada") || d == QLatin1String("gelal")) && !var(s, "odendi");
}

QString kaynakAdi(const QString &kaynak) { return siparis_metinleri::kaynakAdi(kaynak); }

QString durumEtiketi(const QString &durum) { return siparis_metinleri::durumAdi(durum); }

std::optional<Json> siparisBul(const Json &siparisler, qint64 id) {
  for (const Json &s : json::liste(siparisler))
    if (s.is_object() && json::tamSayiMi(json::uye(s, "id")) == id && durumOf(s) != QLatin1String("bekliyor"))
      return s;
  return std::nullopt;
}

QList<Json> masaSiparisleri(const Json &siparisler, const Json &siparis) {
  QList<Json> l;
  if (durumOf(siparis) != QLatin1String("masada")) return l;
  const Json masaId = json::uye(siparis, "masaId");
  for (const Json &s : json::liste(siparisler)) {
    if (!s.is_object() || durumOf(s) != QLatin1String("masada")) continue;
    if (json::tamSayiMi(json::uye(s, "masaId")) != json::tamSayiMi(masaId)) continue;
    if (!var(s, "odendi") || ayniId(s, siparis)) l.append(s);
  }
  std::stable_sort(l.begin(), l.end(), [](const Json &a, const Json &b) { return zamanOf(a) < zamanOf(b); });
  return l;
}

QList<Json> arkadakiler(const QList<Json> &masadakiler, const Json &siparis) {
  QList<Json> l;
  for (const Json &s : masadakiler)
    if (!ayniId(s, siparis)) l.append(s);
  if (l.size() > 3) l = l.mid(l.size() - 3);
  return l;
}

QString sekmeEtiketi(const QList<Json> &masadakiler, const Json &s) {
  int yer = 0;
  for (int i = 0; i < masadakiler.size(); ++i)
    if (ayniId(masadakiler[i], s)) yer = i + 1;
  return QStringLiteral("🧾 %1. sipariş · ").arg(yer) + saat(json::uye(s, "zaman")) +
         QStringLiteral(" · ") + para::tlKisa(json::gercek(json::uye(s, "toplam")));
}

std::optional<double> masaToplami(const Json &masalar, const Json &siparis) {
  const auto masaId = json::tamSayiMi(json::uye(siparis, "masaId"));
  if (!masaId) return std::nullopt;
  for (const Json &m : json::liste(masalar))
    if (json::tamSayiMi(json::uye(m, "id")) == masaId) return json::gercekMi(json::uye(m, "toplam"));
  return std::nullopt;
}

QString bittiNotu(const Json &s) {
  QString sonuc;
  if (var(s, "teslimAlindi"))
    sonuc = QStringLiteral("Gel-Al teslim edildi");
  else if (json::metin(json::uye(s, "paketDurum")) == QLatin1String("teslimEdildi"))
    sonuc = QStringLiteral("Paket teslim edildi");
  else if (json::metin(json::uye(s, "paketDurum")) == QLatin1String("iptalEdildi"))
    sonuc = QStringLiteral("Paket iptal edildi");
  else if (!var(s, "odendi"))
    sonuc = QStringLiteral("Silindi");
  else
    sonuc = QStringLiteral("Ödendi · ") + deger::yazi(s, "odeme");
  return QStringLiteral("✓ ") + sonuc + QStringLiteral(". Bu iş tamamlandı; ayrıntısı Geçmiş'te.");
}

QStringList mutfakNedenleri(const Json &s) {
  QStringList l;
  for (const Json &u : json::liste(json::uye(s, "mutfakUyarilari"))) {
    if (!u.is_object() || var(u, "cozuldu")) continue;
    for (const Json &n : json::liste(json::uye(u, "nedenler"))) l << deger::yazi(n);
  }
  return l;
}

QList<Json> cozulenUyarilar(const Json &s) {
  QList<Json> l;
  for (const Json &u : json::liste(json::uye(s, "mutfakUyarilari")))
    if (u.is_object() && var(u, "cozuldu")) l.append(u);
  return l;
}

QString tedarikMesaji(const Json &cevap) {
  QStringList l;
  for (const Json &e : json::liste(cevap)) {
    const QString ad = json::metin(json::uye(e, "cariAd"));
    l << (ad.isEmpty() ? QStringLiteral("Tedarikçi") : ad) + QStringLiteral(": ") +
             (json::metin(json::uye(e, "kanal")) == QLatin1String("platform")
                  ? QStringLiteral("sipariş gitti")
                  : QStringLiteral("WhatsApp'tan gönderin"));
  }
  return l.join(QStringLiteral(" · "));
}

QStringList whatsappAdresleri(const Json &cevap) {
  QStringList l;
  for (const Json &e : json::liste(cevap)) {
    if (json::metin(json::uye(e, "kanal")) != QLatin1String("whatsapp") || !var(e, "metin")) continue;
    QString rakamlar;
    for (QChar c : deger::yazi(e, "telefon"))
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) rakamlar += c;
    // The click-to-chat service is a setting of the build; the digits form its path.
    l << ayarlar::whatsappSohbetAdresi() + rakamlar + QStringLiteral("?text=") +
             QString::fromLatin1(QUrl::toPercentEncoding(deger::yazi(e, "metin")));
  }
  return l;
}

QCoro::Task<std::optional<QString>> sebepSor(QWidget *baglam, QString soru, QString evet) {
  auto *d = new QDialog(baglam ? baglam->window() : nullptr);
  d->setObjectName(QStringLiteral("sebepSor"));
  auto *k = new QVBoxLayout(d);
  auto *b = yazi(soru, QStringLiteral("soru"), d, QStringLiteral("font-size:16pt;"));
  k->addWidget(b);
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("sebep"));
  alan->setPlaceholderText(QStringLiteral("Sebep (isteğe bağlı)"));
  k->addWidget(alan);
  auto *h = new QHBoxLayout;
  auto *vazgec =
      islemDugmesi(QStringLiteral("Vazgeç"), QStringLiteral("vazgec"), ogeler::Rol::sessiz, islemOlcusu, d);
  auto *tamam = islemDugmesi(evet, QStringLiteral("evet"), ogeler::Rol::hataDolu, islemOlcusu, d);
  h->addStretch();
  h->addWidget(vazgec);
  h->addWidget(tamam);
  k->addLayout(h);
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
  alan->setFocus();
  QPointer<QLineEdit> izle(alan);
  QString metin;
  QObject::connect(d, &QDialog::accepted, d, [izle, &metin] {
    if (izle) metin = izle->text();
  });
  const int sonuc = co_await disaTiklayincaKapananBekle(d);
  if (sonuc != QDialog::Accepted) co_return std::nullopt;
  co_return metin;
}

// ------------------------------------------------------------------ window

SiparisEkrani::SiparisEkrani(SiparisEkraniGirdisi girdi, qint64 siparisId, QWidget *ust)
    : QDialog(ust), g_(std::move(girdi)), seciliId_(siparisId) {
  setObjectName(QStringLiteral("siparisEkrani"));
  setMaximumWidth(760);
  resize(760, 720);
  cevapAlani_ = new QLineEdit(this);
  cevapAlani_->setObjectName(QStringLiteral("mutfakCevabi"));
  cevapAlani_->setPlaceholderText(QStringLiteral("Mutfağa bildir (ör. depodan gönderiyorum)"));
  cevapAlani_->setMaxLength(120);
  cevapAlani_->hide();
  connect(cevapAlani_, &QLineEdit::returnPressed, this, [this] { calistir(cevapGonder()); });
  kart_ = new QFrame(this);
  kart_->setObjectName(QStringLiteral("anaKart"));
  ogeler::rol(kart_, ogeler::Rol::kart, QStringLiteral("#anaKart{border-radius:12px;}"));
  kartDuzeni_ = new QVBoxLayout(kart_);
  kartDuzeni_->setContentsMargins(0, 0, 0, 0);
  baslik_ = new QWidget(kart_);
  kartDuzeni_->addWidget(baslik_);
  kaydirma_ = bilesenler::kaydirmaAlani(kart_);
  kartDuzeni_->addWidget(kaydirma_, 1);
  bulunamadi_ = new QLabel(QStringLiteral("Sipariş bulunamadı."), this);
  bulunamadi_->setObjectName(QStringLiteral("bulunamadi"));
  bulunamadi_->setContentsMargins(24, 24, 24, 24);
  bulunamadi_->hide();
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(1000);
  connect(zamanlayici_, &QTimer::timeout, this, [this] {
    if (isVisible()) ciz();
  });
  zamanlayici_->start();
  ciz();
}

SiparisEkrani::~SiparisEkrani() { zamanlayici_->stop(); }

void SiparisEkrani::calistir(QCoro::Task<> is) { bilesenler::arkada(std::move(is), this); }

void SiparisEkrani::resizeEvent(QResizeEvent *olay) {
  QDialog::resizeEvent(olay);
  yerlestir();
}

void SiparisEkrani::yerlestir() {
  // Room for the stacked cards at the upper left.
  const int pay = 14 * 3;
  const QRect ana(pay, pay, width() - pay, height() - pay);
  kart_->setGeometry(ana);
  const int n = sekmeler_.size();
  for (int i = 0; i < n; ++i) {
    const int kay = 14 * (n - i);
    sekmeler_[i]->setGeometry(ana.translated(-kay, -kay));
    // The label sits in the strip the nearer card leaves free at the top.
    ogeler::rol(
        sekmeler_[i], ogeler::Rol::arkaSekme,
        QStringLiteral(
            "QPushButton{border-radius:12px;text-align:left;padding:0px 8px %1px 8px;font-size:11px;}")
            .arg(std::max(0, ana.height() - 14)));
    // Behind the main card, the newer over the older; nothing is raised, so
    // that a pop-up's cover stays on top.
    sekmeler_[i]->stackUnder(kart_);
  }
  bulunamadi_->setGeometry(rect());
}

QWidget *SiparisEkrani::baslik(const Json &s) {
  auto *w = new QWidget(kart_);
  w->setObjectName(QStringLiteral("baslik"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(16, 12, 12, 12);
  if (platformSiparisi(s)) h->addWidget(new PlatformRozeti(deger::yazi(s, "platform"), w));
  const QString masa = deger::yazi(s, "masa");
  QString cip;
  if (var(s, "masa")) {
    cip = QStringLiteral("Masa ") + masa;
  } else if (platformSiparisi(s)) {
    const QString p = deger::yazi(s, "platform");
    const auto bilinen = siparisler::platform(p);
    cip = bilinen ? bilinen->ad : p;
  } else if (json::dogruMu(s, "masasiz")) {
    cip = QStringLiteral("🍽 Masa seçilmedi");
  } else {
    cip = kaynakAdi(json::metin(json::uye(s, "kaynak")));
  }
  auto *c = var(s, "masa") ? yazi(cip, QStringLiteral("cip"), w, ogeler::Rol::uyariHap,
                                  QStringLiteral("font-weight:700;padding:4px 8px;border-radius:6px;"))
                           : yazi(cip, QStringLiteral("cip"), w, ogeler::Rol::zemin,
                                  QStringLiteral("padding:4px 8px;border-radius:6px;"));
  c->setWordWrap(false);
  h->addWidget(c);
  QString alt;
  if (var(s, "masa")) alt = kaynakAdi(json::metin(json::uye(s, "kaynak"))) + QStringLiteral(" · ");
  alt += saat(json::uye(s, "zaman")) + QStringLiteral(" · ") + durumEtiketi(durumOf(s));
  h->addWidget(yazi(alt, QStringLiteral("altBaslik"), w, ogeler::Rol::ikincil), 1);
  // The header is drawn every second: the countdown follows the clock.
  if (!bitti(s))
    h->addWidget(new HazirDugmesi(g_.firma, s, QDateTime::currentMSecsSinceEpoch(), g_.yenidenOku, w));
  auto *kapat = new QPushButton(QStringLiteral("✕"), w);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setCursor(Qt::PointingHandCursor);
  renk::stilVer(kapat, QStringLiteral("QPushButton{border:none;}"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
  h->addWidget(kapat);
  return w;
}

QWidget *SiparisEkrani::mutfakKutusu(const Json &s, bool duzenlenir) {
  auto *k = new QFrame;
  k->setObjectName(QStringLiteral("mutfakKutusu"));
  ogeler::rol(k, ogeler::Rol::hataCerceve, QStringLiteral("#mutfakKutusu{border-radius:8px;}"));
  auto *d = new QVBoxLayout(k);
  auto *ust = new QHBoxLayout;
  ust->addWidget(yazi(QStringLiteral("⚠ Mutfak: ") + mutfakNedenleri(s).join(QStringLiteral(" · ")),
                      QStringLiteral("baslik"), k, ogeler::Rol::hata, QStringLiteral("font-weight:600;")),
                 1);
  bool kalemli = false;
  for (const Json &u : json::liste(json::uye(s, "mutfakUyarilari")))
    if (u.is_object() && !var(u, "cozuldu") && !json::liste(json::uye(u, "kalemler")).empty()) kalemli = true;
  const auto kilitli = [this](const QString &k) { return kilitler_.contains(k); };
  if (kalemli && duzenlenir) {
    auto *b = islemDugmesi(QStringLiteral("Fişten çıkar"), QStringLiteral("fistenCikar"), ogeler::Rol::sessiz,
                           islemOlcusu, k);
    b->setEnabled(!kilitli(QStringLiteral("mutfak_eksik_cikar")));
    connect(b, &QPushButton::clicked, this, [this] {
      calistir([](SiparisEkrani *ben) -> QCoro::Task<> {
        co_await ben->yap(QStringLiteral("mutfak_eksik_cikar"), Json::object(),
                          QStringLiteral("mutfak_eksik_cikar"));
      }(this));
    });
    ust->addWidget(b);
  }
  if (kalemli) {
    auto *b = islemDugmesi(QStringLiteral("Satıştan çıkar"), QStringLiteral("satistanCikar"),
                           ogeler::Rol::sessiz, islemOlcusu, k);
    b->setEnabled(!kilitli(QStringLiteral("mutfak_eksik_satistan_cikar")));
    connect(b, &QPushButton::clicked, this, [this] {
      calistir([](QPointer<SiparisEkrani> ben) -> QCoro::Task<> {
        const bool tamam = co_await ben->yap(QStringLiteral("mutfak_eksik_satistan_cikar"), Json::object(),
                                             QStringLiteral("mutfak_eksik_satistan_cikar"));
        if (tamam && ben) {
          ben->mutfakMesaji_ = QStringLiteral("Ürün satıştan çıktı; Ürünler'den yeniden açabilirsiniz.");
          ben->ciz();
        }
      }(this));
    });
    ust->addWidget(b);
  }
  if (json::dogruMu(s, "mutfakStoklu")) {
    auto *b = islemDugmesi(QStringLiteral("Sipariş et"), QStringLiteral("siparisEt"), ogeler::Rol::basariDolu,
                           doluOlcu, k);
    b->setEnabled(!kilitli(QStringLiteral("siparisVer")));
    connect(b, &QPushButton::clicked, this, [this, s] { calistir(siparisVer(s)); });
    ust->addWidget(b);
  }
  d->addLayout(ust);
  QStringList stok;
  for (const Json &h : json::liste(json::uye(s, "mutfakStok")))
    stok << deger::yazi(h, "ad") + QLatin1Char(' ') + deger::yazi(h, "miktar") + QLatin1Char(' ') +
                deger::yazi(h, "birim");
  if (!stok.isEmpty())
    d->addWidget(
        yazi(QStringLiteral("📦 Stokta var: ") + stok.join(QStringLiteral(" · ")), QStringLiteral("stok"), k));
  auto *cevap = new QHBoxLayout;
  cevap->addWidget(cevapAlani_, 1);
  cevapAlani_->show();
  auto *bildir = islemDugmesi(QStringLiteral("Mutfağa bildir"), QStringLiteral("mutfagaBildir"),
                              ogeler::Rol::basariDolu, doluOlcu, k);
  bildir->setEnabled(!kilitli(QStringLiteral("mutfak_cevap")));
  connect(bildir, &QPushButton::clicked, this, [this] { calistir(cevapGonder()); });
  cevap->addWidget(bildir);
  auto *depo = islemDugmesi(QStringLiteral("Depodan gönderiyorum"), QStringLiteral("depodan"),
                            ogeler::Rol::sessiz, islemOlcusu, k);
  depo->setEnabled(!kilitli(QStringLiteral("mutfak_cevap_depo")));
  connect(depo, &QPushButton::clicked, this, [this] {
    calistir([](SiparisEkrani *ben) -> QCoro::Task<> {
      Json e = Json::object();
      e["metin"] = "Depodan gönderiyorum";
      co_await ben->yap(QStringLiteral("mutfak_cevap"), e, QStringLiteral("mutfak_cevap_depo"));
    }(this));
  });
  cevap->addWidget(depo);
  d->addLayout(cevap);
  for (const Json &c : json::liste(json::uye(s, "mutfakCevaplar")))
    d->addWidget(yazi(
        QStringLiteral("💬 ") + deger::yazi(c, "metin") + QStringLiteral("  ") + saat(json::uye(c, "zaman")),
        QStringLiteral("cevap"), k));
  if (!mutfakMesaji_.isEmpty())
    d->addWidget(
        yazi(QStringLiteral("✓ ") + mutfakMesaji_, QStringLiteral("mutfakMesaji"), k, ogeler::Rol::basari));
  return k;
}

// The kitchen warnings already solved: a green box, one line each with its
// reasons, the answer given and when.
QWidget *SiparisEkrani::cozulenlerKutusu(const QList<Json> &cozulen) {
  auto *k = new QFrame;
  k->setObjectName(QStringLiteral("cozulenler"));
  ogeler::rol(k, ogeler::Rol::basariCerceve, QStringLiteral("#cozulenler{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(k);
  for (const Json &u : cozulen) {
    QStringList n;
    for (const Json &x : json::liste(json::uye(u, "nedenler"))) n << deger::yazi(x);
    QString m = QStringLiteral("✓ ") + n.join(QStringLiteral(" · ")) + QStringLiteral(" — çözüldü");
    if (var(u, "cozum")) m += QStringLiteral(" (") + deger::yazi(u, "cozum") + QStringLiteral(")");
    m += QStringLiteral("  ") + saat(json::uye(u, "cozuldu"));
    kl->addWidget(yazi(m, QStringLiteral("cozulen"), k));
  }
  return k;
}

QList<QWidget *> SiparisEkrani::islemler(const Json &s) {
  QList<QWidget *> l;
  const QString d = durumOf(s);
  if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi")) return l;
  const bool masa = d == QLatin1String("masada");
  const bool duzenlenir = duzenlenebilir(s);
  const auto kilitli = [this](const QString &k) { return kilitler_.contains(k); };
  const auto yapDugmesi = [this](QPushButton *b, Cagri cagri, Json ekler, QString kilit) {
    b->setEnabled(!kilitler_.contains(kilit));
    connect(b, &QPushButton::clicked, this, [this, cagri, ekler, kilit] {
      calistir([](SiparisEkrani *ben, Cagri cagri, Json ekler, QString kilit) -> QCoro::Task<> {
        co_await ben->yap(cagri, ekler, kilit);
      }(this, cagri, ekler, kilit));
    });
  };
  if (!mutfakNedenleri(s).isEmpty())
    l << mutfakKutusu(s, duzenlenir);
  else
    cevapAlani_->hide();
  const QList<Json> cozulen = cozulenUyarilar(s);
  if (!cozulen.isEmpty()) l << cozulenlerKutusu(cozulen);
  const Json masalar = g_.masalar ? g_.masalar() : Json::array();
  if (json::dogruMu(s, "masasiz") && !var(s, "odendi")) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("🍽 Masa ata: "), w));
    auto *c = masaSecici(masalar, w);
    c->setObjectName(QStringLiteral("masaAta"));
    c->setPlaceholderText(QStringLiteral("seçin…"));
    c->setCurrentIndex(-1);
    c->setEnabled(!kilitli(QStringLiteral("siparis_masa_ata")));
    connect(c, &QComboBox::activated, this, [this, c](int i) {
      if (i < 0) return;
      Json e = Json::object();
      e["masa"] = c->itemData(i).toLongLong();
      calistir([](SiparisEkrani *ben, Json e) -> QCoro::Task<> {
        co_await ben->yap(QStringLiteral("siparis_masa_ata"), e, QStringLiteral("siparis_masa_ata"));
      }(this, e));
    });
    h->addWidget(c);
    l << w;
  }
  if (d == QLatin1String("gelal") && !json::dogruMu(s, "masasiz")) {
    auto *b = islemDugmesi(QStringLiteral("🥡 Teslim edildi"), QStringLiteral("teslimEdildi"),
                           ogeler::Rol::izlemeDolu, doluOlcu, nullptr);
    yapDugmesi(b, siparis_islemleri::teslimEdildi, Json::object(), QStringLiteral("teslimEdildi"));
    l << b;
  }
  if (masa || d == QLatin1String("pakette") || d == QLatin1String("gelal")) {
    const bool hazir = var(s, "hazirZamani");
    auto *b = islemDugmesi(hazir ? QStringLiteral("Hazır değil") : QStringLiteral("✓ Hazır"),
                           QStringLiteral("hazir"), hazir ? ogeler::Rol::sessiz : ogeler::Rol::basariCizgi,
                           islemOlcusu, nullptr);
    Json e = Json::object();
    e["hazir"] = !hazir;
    yapDugmesi(b, siparis_islemleri::hazir, e, QStringLiteral("hazir"));
    l << b;
  }
  if (d == QLatin1String("pakette") && var(s, "hazirZamani") &&
      json::metin(json::uye(s, "paketDurum")) == QLatin1String("havuzda") &&
      !json::dogruMu(s, "paketHazir")) {
    auto *b = islemDugmesi(QStringLiteral("📦 Paketlendi → kuryeye"), QStringLiteral("paketlendi"),
                           ogeler::Rol::basariDolu, doluOlcu, nullptr);
    Json e = Json::object();
    e["hazir"] = true;
    yapDugmesi(b, siparis_islemleri::hazir, e, QStringLiteral("paketlendi"));
    l << b;
  }
  if (d == QLatin1String("pakette") && json::dogruMu(s, "paketHazir"))
    l << yazi(QStringLiteral("📦 paketlendi, kuryede"), QStringLiteral("kuryede"), nullptr);
  if (masa) {
    auto *b = islemDugmesi(yazi_tipi::yedekli(QStringLiteral("＋ Ekle"), QStringLiteral("+ Ekle")),
                           QStringLiteral("ekle"), ogeler::Rol::sessiz, islemOlcusu, nullptr);
    const qint64 masaId = json::tamSayi(json::uye(s, "masaId"));
    connect(b, &QPushButton::clicked, this, [this, masaId] {
      auto ekle = g_.masayaEkle;
      accept();
      if (ekle) ekle(masaId);
    });
    l << b;
  }
  if (duzenlenir) {
    auto *b = islemDugmesi(QStringLiteral("✎ Ürünleri düzenle"), QStringLiteral("duzenle"),
                           ogeler::Rol::sessiz, islemOlcusu, nullptr);
    connect(b, &QPushButton::clicked, this, [this, s] {
      auto duzenle = g_.duzenle;
      accept();
      if (duzenle) duzenle(s);
    });
    l << b;
  }
  if (d == QLatin1String("pakette"))
    l << yazi(QStringLiteral("Kurye ataması Havuz'dan"), QStringLiteral("kuryeNotu"), nullptr,
              ogeler::Rol::ikincil);
  if (masa) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Masa: "), w));
    auto *c = masaSecici(masalar, w);
    c->setObjectName(QStringLiteral("masaDegistir"));
    const qint64 masaId = json::tamSayi(json::uye(s, "masaId"), -1);
    c->setCurrentIndex(c->findData(QVariant::fromValue<qint64>(masaId)));
    c->setEnabled(!kilitli(QStringLiteral("siparis_masa_degistir")));
    connect(c, &QComboBox::activated, this, [this, c, masaId](int i) {
      if (i < 0) return;
      const qint64 yeni = c->itemData(i).toLongLong();
      if (yeni == masaId) return;
      Json e = Json::object();
      e["masa"] = yeni;
      calistir([](SiparisEkrani *ben, Json e) -> QCoro::Task<> {
        co_await ben->yap(QStringLiteral("siparis_masa_degistir"), e,
                          QStringLiteral("siparis_masa_degistir"));
      }(this, e));
    });
    h->addWidget(c);
    l << w;
  }
  const bool silinir = cihaz_yetkisi::dugmeAcik(QStringLiteral("sSil"));
  const QString paketDurum = json::metin(json::uye(s, "paketDurum"));
  if (silinir && d == QLatin1String("pakette") && var(s, "havuzId") &&
      (paketDurum.isEmpty() || paketDurum == QLatin1String("havuzda"))) {
    auto *b = islemDugmesi(QStringLiteral("Siparişi sil"), QStringLiteral("siparisiSil"),
                           ogeler::Rol::hataCizgi, islemOlcusu, nullptr);
    b->setEnabled(!kilitli(QStringLiteral("paketSil")));
    connect(b, &QPushButton::clicked, this, [this, s] { calistir(paketSil(s)); });
    l << new DuzenlenebilirDugme(QStringLiteral("sSil"), b);
  }
  if (silinir && d != QLatin1String("pakette")) {
    auto *b = islemDugmesi(QStringLiteral("Sil"), QStringLiteral("sil"), ogeler::Rol::hataCizgi, islemOlcusu,
                           nullptr);
    b->setEnabled(!kilitli(QStringLiteral("siparis_iptal")));
    connect(b, &QPushButton::clicked, this, [this, s] { calistir(iptalEt(s)); });
    l << new DuzenlenebilirDugme(QStringLiteral("sSil"), b);
  }
  return l;
}

QWidget *SiparisEkrani::govde(const Json &s, const QList<Json> &masadakiler) {
  auto *g = new QWidget;
  g->setObjectName(QStringLiteral("govde"));
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(12);
  const bool biten = bitti(s);
  const bool iptal = iptalEdildi(s);

  if (QWidget *k = musteriBilgisi(json::uye(s, "musteri"), g)) d->addWidget(k);
  odemeAlani(s, d);
  d->addWidget(kalemTablosu(s, iptal, g));

  if (var(s, "redNotu"))
    d->addWidget(yazi(QStringLiteral("Sebep: ") + deger::yazi(s, "redNotu"), QStringLiteral("redNotu"), g,
                      ogeler::Rol::ikincil));
  if (var(s, "rezerveZamani"))
    d->addWidget(yazi(QStringLiteral("📅 Rezerve paket · çıkış ") +
                          tarihSaat(json::tamSayiMi(json::uye(s, "rezerveZamani"))),
                      QStringLiteral("rezerve"), g, ogeler::Rol::bilgiZemini,
                      QStringLiteral("padding:8px;border-radius:6px;")));
  if (masadakiler.size() > 1) {
    int yer = 0;
    for (int i = 0; i < masadakiler.size(); ++i)
      if (ayniId(masadakiler[i], s)) yer = i + 1;
    d->addWidget(yazi(QStringLiteral("Masanın %1 açık siparişinden %2. · diğerleri arkada (sol üst)")
                          .arg(masadakiler.size())
                          .arg(yer),
                      QStringLiteral("masaNotu"), g, ogeler::Rol::ikincil,
                      QStringLiteral("font-size:11px;")));
  }
  if (biten)
    d->addWidget(yazi(bittiNotu(s), QStringLiteral("bittiNotu"), g, ogeler::Rol::zemin,
                      QStringLiteral("padding:8px;border-radius:6px;")));
  odenenSatir(s, d, g);
  auto *ayrac = new QFrame(g);
  ayrac->setFrameShape(QFrame::HLine);
  d->addWidget(ayrac);
  d->addWidget(altSira(s, g));
  d->addStretch();
  return g;
}

void SiparisEkrani::odemeAlani(const Json &s, QVBoxLayout *d) {
  const QString durum = durumOf(s);
  const bool biten = bitti(s);
  const bool iptal = iptalEdildi(s);
  const bool platform = platformSiparisi(s);
  // The boxes live on over redraws while their key holds.
  const std::optional<double> toplam = masaToplami(g_.masalar ? g_.masalar() : Json::array(), s);
  const QString anahtar =
      QStringLiteral("o") + deger::metinHali(json::uye(s, "id")) + deger::metinHali(json::uye(s, "odendi"));
  QWidget *odeme = nullptr;
  QWidget *ayri = nullptr;
  QWidget *paket = nullptr;
  if (biten && durum == QLatin1String("masada") && var(s, "odendi")) odeme = odemeKutusu(s, toplam, anahtar);
  if (ayriMod_ && var(s, "masaId")) ayri = ayriOdemeKutusu(s);
  QWidget *platformKutusu = nullptr;
  if (platform) {
    platformKutusu = platformKutusuAl(s);
  } else if (platformKutusu_) {
    platformKutusu_->deleteLater();
    platformKutusu_.clear();
  }
  if (!ayriMod_ && !biten && !iptal && !platform) {
    if (durum == QLatin1String("pakette"))
      paket = paketKutusu(s);
    else
      odeme = odemeKutusu(s, toplam, anahtar);
  }
  if (!ayri && ayriKutu_) {
    ayriKutu_->deleteLater();
    ayriKutu_.clear();
    ayriMasa_ = -1;
  }
  if (!odeme && odemeKutusu_) {
    odemeKutusu_->deleteLater();
    odemeKutusu_.clear();
  }
  if (!paket && paketKutusu_) {
    paketKutusu_->deleteLater();
    paketKutusu_.clear();
  }
  for (QWidget *w : {odeme, ayri, platformKutusu, paket})
    if (w) {
      d->addWidget(w);
      w->show();
    }
}

QWidget *SiparisEkrani::odemeKutusu(const Json &s, std::optional<double> toplam, const QString &anahtar) {
  if (odemeKutusu_ && odemeAnahtari_ == anahtar) {
    static_cast<OdemeAl *>(odemeKutusu_.data())->siparisGuncelle(s, toplam);
    return odemeKutusu_;
  }
  if (odemeKutusu_) odemeKutusu_->deleteLater();
  odemeAnahtari_ = anahtar;
  odemeKutusu_ = new OdemeAl(g_.firma, s, toplam, g_.yenidenOku, [this] {
    ayriMod_ = true;
    QTimer::singleShot(0, this, [this] { ciz(); });
  });
  return odemeKutusu_;
}

QWidget *SiparisEkrani::ayriOdemeKutusu(const Json &s) {
  const qint64 masaId = json::tamSayi(json::uye(s, "masaId"));
  if (!ayriKutu_ || ayriMasa_ != masaId) {
    if (ayriKutu_) ayriKutu_->deleteLater();
    ayriMasa_ = masaId;
    ayriKutu_ =
        new MasaAyriOdeme(g_.firma, masaId, deger::yazi(s, "masa"), g_.urunler, g_.yenidenOku, [this] {
          ayriMod_ = false;
          QTimer::singleShot(0, this, [this] { ciz(); });
        });
  }
  return ayriKutu_;
}

QWidget *SiparisEkrani::platformKutusuAl(const Json &s) {
  const QString pa = deger::metinHali(json::uye(s, "id")) + QLatin1Char('|') + deger::yazi(s, "platform");
  if (!platformKutusu_ || platformAnahtari_ != pa) {
    if (platformKutusu_) platformKutusu_->deleteLater();
    platformAnahtari_ = pa;
    platformKutusu_ = new PlatformKutusu(s, g_.yenidenOku);
  }
  return platformKutusu_;
}

QWidget *SiparisEkrani::paketKutusu(const Json &s) {
  const QString pa = deger::metinHali(json::uye(s, "id"));
  if (paketKutusu_ && paketAnahtari_ == pa) {
    static_cast<PaketOdemeSekli *>(paketKutusu_.data())->siparisGuncelle(s);
  } else {
    if (paketKutusu_) paketKutusu_->deleteLater();
    paketAnahtari_ = pa;
    paketKutusu_ = new PaketOdemeSekli(g_.firma, s, g_.yenidenOku);
  }
  return paketKutusu_;
}

void SiparisEkrani::odenenSatir(const Json &s, QVBoxLayout *d, QWidget *g) {
  if (!var(s, "odendi")) {
    if (faturaDugmesi_) {
      faturaDugmesi_->deleteLater();
      faturaDugmesi_.clear();
    }
    return;
  }
  QString sol;
  if (!var(s, "odemeHesap"))
    sol = QStringLiteral("Sipariş #") + deger::yazi(s, "id");
  else
    sol = (var(s, "masa") ? QStringLiteral("Masa ") + deger::yazi(s, "masa") : QStringLiteral("Masa")) +
          QStringLiteral(" hesabı");
  auto *r = new QWidget(g);
  r->setObjectName(QStringLiteral("odenenSatir"));
  ogeler::rol(r, ogeler::Rol::inceCerceve, QStringLiteral("#odenenSatir{border-radius:6px;}"));
  auto *rh = new QHBoxLayout(r);
  rh->setContentsMargins(12, 6, 12, 6);
  rh->addWidget(yazi(sol, QStringLiteral("sol"), r), 1);
  const QString kaynak = var(s, "odemeHesap") ? QStringLiteral("masa_hesabi") : QStringLiteral("siparis");
  const QString kaynakId = var(s, "odemeHesap") ? deger::metinHali(json::uye(s, "odemeHesap"))
                                                : deger::metinHali(json::uye(s, "id"));
  const QString fa = kaynak + QLatin1Char('|') + kaynakId;
  if (!faturaDugmesi_ || faturaAnahtari_ != fa) {
    if (faturaDugmesi_) faturaDugmesi_->deleteLater();
    faturaAnahtari_ = fa;
    faturaDugmesi_ = new FaturaKesDugmesi(g_.firma, kaynak, kaynakId, g_.yenidenOku);
  }
  faturaDugmesi_->setParent(r);
  rh->addWidget(faturaDugmesi_);
  faturaDugmesi_->show();
  d->addWidget(r);
}

QWidget *SiparisEkrani::altSira(const Json &s, QWidget *g) {
  auto *alt = new QWidget(g);
  alt->setObjectName(QStringLiteral("altSira"));
  auto *al = new QVBoxLayout(alt);
  al->setContentsMargins(0, 0, 0, 0);
  al->setSpacing(8);
  if (cihaz_yetkisi::dugmeAcik(QStringLiteral("sFis"))) {
    auto *b = islemDugmesi(QStringLiteral("🖨 Fiş yazdır"), QStringLiteral("fisYazdir"),
                           ogeler::Rol::sessiz, islemOlcusu, nullptr);
    connect(b, &QPushButton::clicked, this, [this, s] { fis::fisYazdir(s, g_.isletmeAdi); });
    al->addWidget(new DuzenlenebilirDugme(QStringLiteral("sFis"), b), 0, Qt::AlignLeft);
  }
  if (!bitti(s)) {
    for (QWidget *w : islemler(s))
      al->addWidget(w, 0, qobject_cast<QFrame *>(w) ? Qt::Alignment() : Qt::AlignLeft);
  } else {
    cevapAlani_->hide();
  }
  if (!hata_.isEmpty()) al->addWidget(yazi(hata_, QStringLiteral("hata"), alt, ogeler::Rol::hata));
  return alt;
}

void SiparisEkrani::ciz() {
  const Json liste = g_.siparisler ? g_.siparisler() : Json();
  const std::optional<Json> s = siparisBul(liste, seciliId_);
  if (!s) {
    kart_->hide();
    for (QWidget *w : sekmeler_) w->deleteLater();
    sekmeler_.clear();
    bulunamadi_->show();
    bulunamadi_->raise();
    imza_.clear();
    return;
  }
  bulunamadi_->hide();
  kart_->show();
  const QList<Json> masadakiler = masaSiparisleri(liste, *s);
  const QList<Json> diger = arkadakiler(masadakiler, *s);
  const quint64 okuma = g_.okumaSayaci ? g_.okumaSayaci() : 0;
  QStringList kilit(kilitler_.begin(), kilitler_.end());
  kilit.sort();
  Json imza = Json::array();
  imza.push_back(*s);
  for (const Json &o : masadakiler) imza.push_back(o);
  imza.push_back(g_.masalar ? g_.masalar() : Json());
  const QString yeniImza = QString::fromStdString(imza.dump()) + QString::number(ayriMod_) + hata_ +
                           mutfakMesaji_ + kilit.join(QLatin1Char(',')) +
                           QString::number(cihaz_yetkisi::dugmeAcik(QStringLiteral("sSil"))) +
                           QString::number(cihaz_yetkisi::dugmeAcik(QStringLiteral("sFis")));
  // The header redraws every second; the body only when what it shows changed
  // or the board read again, so that typing in its fields is never disturbed.
  QWidget *yeniBaslik = baslik(*s);
  delete kartDuzeni_->replaceWidget(baslik_, yeniBaslik);
  baslik_->hide();
  baslik_->deleteLater();
  baslik_ = yeniBaslik;
  baslik_->show();
  if (yeniImza != imza_ || okuma != sonOkuma_) {
    imza_ = yeniImza;
    sonOkuma_ = okuma;
    // The lasting children leave the old body before it goes.
    for (QWidget *w : {odemeKutusu_.data(), ayriKutu_.data(), paketKutusu_.data(), platformKutusu_.data(),
                       faturaDugmesi_.data(), static_cast<QWidget *>(cevapAlani_)})
      if (w) {
        w->hide();
        w->setParent(this);
      }
    QWidget *eski = kaydirma_->takeWidget();
    kaydirma_->setWidget(govde(*s, masadakiler));
    if (eski) eski->deleteLater();
  }
  for (QWidget *w : sekmeler_) w->deleteLater();
  sekmeler_.clear();
  for (const Json &o : diger) {
    auto *b = new QPushButton(this);
    b->setObjectName(QStringLiteral("sekme:") + deger::yazi(o, "id"));
    b->setText(sekmeEtiketi(masadakiler, o));
    const qint64 id = json::tamSayi(json::uye(o, "id"));
    connect(b, &QPushButton::clicked, this, [this, id] {
      seciliId_ = id;
      QTimer::singleShot(0, this, [this] { ciz(); });
    });
    b->show();
    sekmeler_ << b;
  }
  yerlestir();
}

QCoro::Task<bool> SiparisEkrani::yap(QString yordam, Json ekler, QString kilit) {
  return yap([yordam = std::move(yordam)](Json arg) { return Agac::rpc(yordam, std::move(arg)); },
             std::move(ekler), std::move(kilit));
}

QCoro::Task<bool> SiparisEkrani::yap(Cagri cagri, Json ekler, QString kilit) {
  // One key per action: while its call runs, the control sends nothing more.
  if (kilitler_.contains(kilit)) co_return false;
  QPointer<SiparisEkrani> ben(this);
  kilitler_.insert(kilit);
  ciz();
  Json arg = Json::object();
  arg["f"] = json::ss(g_.firma);
  arg["siparis"] = seciliId_;
  if (ekler.is_object())
    for (auto it = ekler.begin(); it != ekler.end(); ++it) arg[it.key()] = it.value();
  const auto yenidenOku = g_.yenidenOku;
  bool tamam = false;
  QString hata;
  try {
    co_await cagri(std::move(arg));
    tamam = true;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (tamam && yenidenOku) yenidenOku();
  if (!ben) co_return tamam;
  kilitler_.remove(kilit);
  if (!tamam) bilesenler::bildir(this, hata, true);
  ciz();
  co_return tamam;
}

QCoro::Task<> SiparisEkrani::cevapGonder() {
  const QString metin = cevapAlani_->text().trimmed();
  if (metin.isEmpty()) co_return;
  QPointer<SiparisEkrani> ben(this);
  Json e = Json::object();
  e["metin"] = json::ss(metin);
  const bool tamam = co_await yap(QStringLiteral("mutfak_cevap"), e, QStringLiteral("mutfak_cevap"));
  if (tamam && ben) cevapAlani_->clear();
}

QCoro::Task<> SiparisEkrani::siparisVer(Json s) {
  const QString kilit = QStringLiteral("siparisVer");
  if (kilitler_.contains(kilit)) co_return;
  QPointer<SiparisEkrani> ben(this);
  kilitler_.insert(kilit);
  ciz();
  Json arg = Json::object();
  arg["f"] = json::ss(g_.firma);
  arg["siparis"] = json::uye(s, "id");
  const auto yenidenOku = g_.yenidenOku;
  std::optional<Json> cevap;
  QString hata;
  try {
    cevap = co_await Agac::rpc(QStringLiteral("mutfak_eksik_siparis_ver"), arg);
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) {
    if (cevap && yenidenOku) yenidenOku();
    co_return;
  }
  kilitler_.remove(kilit);
  if (!cevap) {
    bilesenler::bildir(this, hata, true);
    ciz();
    co_return;
  }
  const Json liste = cevap->is_array() ? *cevap : Json::array();
  mutfakMesaji_ = tedarikMesaji(liste);
  for (const QString &adres : whatsappAdresleri(liste)) {
    if (!QDesktopServices::openUrl(QUrl(adres, QUrl::StrictMode))) {
      bilesenler::bildir(this, QStringLiteral("WhatsApp açılamadı."), true);
      ciz();
      co_return;
    }
  }
  if (yenidenOku) yenidenOku();
  ciz();
}

QCoro::Task<> SiparisEkrani::iptalEt(Json s) {
  QPointer<SiparisEkrani> ben(this);
  const QString soru = durumOf(s) == QLatin1String("masada")
                           ? QStringLiteral("Sipariş silinsin mi? Masa ") + deger::yazi(s, "masa") +
                                 QStringLiteral(" hesabından düşer.")
                           : QStringLiteral("Sipariş iptal edilsin mi?");
  const std::optional<QString> sebep = co_await sebepSor(this, soru);
  if (!sebep || !ben || !isVisible()) co_return;
  Json e = Json::object();
  e["notu"] = sebep->isEmpty() ? Json(nullptr) : Json(json::ss(*sebep));
  co_await yap(QStringLiteral("siparis_iptal"), e, QStringLiteral("siparis_iptal"));
}

QCoro::Task<> SiparisEkrani::paketSil(Json s) {
  const QString kilit = QStringLiteral("paketSil");
  if (kilitler_.contains(kilit)) co_return;
  QPointer<SiparisEkrani> ben(this);
  const bool evet = co_await bilesenler::onayIste(
      this,
      platformSiparisi(s) ? QStringLiteral("Sipariş ve paketi silinsin mi? Platformda ayrıca reddedin.")
                          : QStringLiteral("Sipariş ve paketi havuzdan silinsin mi?"),
      QStringLiteral("Sil"), true);
  if (!evet || !ben || kilitler_.contains(kilit)) co_return;
  kilitler_.insert(kilit);
  ciz();
  const auto yenidenOku = g_.yenidenOku;
  QString hata;
  bool tamam = false;
  try {
    co_await Paketler::sil(g_.firma, deger::yazi(s, "havuzId"));
    tamam = true;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (tamam && yenidenOku) yenidenOku();
  if (!ben) co_return;
  kilitler_.remove(kilit);
  if (!tamam) hata_ = hata;
  ciz();
}

}  // namespace detail

QDialog *siparisEkraniAc(QWidget *baglam, SiparisEkraniGirdisi girdi, qint64 siparisId) {
  auto *d = new detail::SiparisEkrani(std::move(girdi), siparisId, baglam ? baglam->window() : nullptr);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setWindowModality(Qt::WindowModal);
  // A tap outside closes it, as the close key and Escape do.
  detail::disaTiklayincaKapanir(d);
  bilesenler::icerigeSigdir(d);
  d->show();
  return d;
}

}  // namespace siparisler
