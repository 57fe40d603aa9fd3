#include "siparis/siparis_karti.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "siparis/siparis_yeni.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparis_karti_ic {

using siparis_metinleri::kaynakAdi;
using siparis_metinleri::tarihSaat;

// The card names the food platforms in its own words.
QString platformEtiketi(const QString &p) {
  static const QHash<QString, QString> t = {
      {QStringLiteral("trendyol"), QStringLiteral("Trendyol Yemek")},
      {QStringLiteral("yemeksepeti"), QStringLiteral("Yemeksepeti")},
      {QStringLiteral("getir"), QStringLiteral("Getir Yemek")},
      {QStringLiteral("migros"), QStringLiteral("Migros Yemek")},
  };
  return t.value(p);
}

const Json &musteri(const Json &s) { return json::harita(json::uye(s, "musteri")); }

// A line's chosen options and extras as order entry reads them, for the
// summary under the line and the surcharges of its price.
siparis_girisi::FormKalemi secimleri(const Json &k) {
  siparis_girisi::FormKalemi f;
  if (const Json &secim = json::uye(k, "secim"); secim.is_object()) f.secim = secim;
  for (const Json &e : json::liste(json::uye(k, "ekstra")))
    if (e.is_string()) f.ekstra << json::metin(e);
  return f;
}

// A line made of a chosen product, one of it.
Json yeniKalem(const siparis_girisi::GirisUrunu &u) {
  return Json{
      {"urunId", u.id}, {"ad", json::ss(u.ad)}, {"fiyat", u.fiyat ? Json(*u.fiyat) : Json()}, {"adet", 1}};
}

// Asks for an optional reason; nothing when the dialog is left.
QCoro::Task<std::optional<QString>> sebepSor(QWidget *baglam, QString baslik, QString evet) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("sebepSor"));
  auto *y = new QVBoxLayout(d);
  auto *b = new QLabel(baslik, d);
  tema::stilVer(b, QStringLiteral("font-size:16px;"));
  y->addWidget(b);
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("sebep"));
  alan->setPlaceholderText(QStringLiteral("Sebep (isteğe bağlı)"));
  y->addWidget(alan);
  auto *h = new QHBoxLayout;
  h->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  auto *tamam = new QPushButton(evet, d);
  tamam->setObjectName(QStringLiteral("evet"));
  ogeler::rol(tamam, ogeler::Rol::tehlike,
              QStringLiteral("QPushButton{border-radius:4px;padding:6px 14px;}"));
  h->addWidget(vazgec);
  h->addWidget(tamam);
  y->addLayout(h);
  auto cevap = std::make_shared<std::optional<QString>>();
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(tamam, &QPushButton::clicked, d, [d, alan, cevap] {
    *cevap = alan->text();
    d->accept();
  });
  alan->setFocus();
  co_await bilesenler::diyalogBekle(d);
  co_return *cevap;
}

}  // namespace siparis_karti_ic

using namespace siparis_karti_ic;

SiparisKarti::SiparisKarti(QString firmaKod, Json siparis, QList<siparis_girisi::GirisUrunu> urunler,
                           std::function<void()> bitti, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(firmaKod)),
      siparis_(std::move(siparis)),
      urunler_(std::move(urunler)),
      bitti_(std::move(bitti)) {
  setObjectName(QStringLiteral("SiparisKarti"));
  for (const Json &k : json::liste(json::uye(siparis_, "kalemler")))
    if (k.is_object()) kalemler_ << k;
  for (const Json &e : json::liste(json::uye(siparis_, "eslesmeyen"))) eslesmeyen_ << deger::metinHali(e);
  adres_ = new QLineEdit(deger::yazi(musteri(siparis_), "adres"), this);
  adres_->setObjectName(QStringLiteral("adres"));
  connect(adres_, &QLineEdit::textChanged, this, [this] { durumGuncelle(); });
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  denetim_ = new AlanDenetimi(this);
  ciz();
}

QString SiparisKarti::kimlik(const Json &s) {
  return deger::metinHali(json::uye(s, "id")) + QLatin1Char('-') + deger::metinHali(json::uye(s, "yzCozdu")) +
         QLatin1Char('-') + QString::number(json::liste(json::uye(s, "kalemler")).size());
}

void SiparisKarti::guncelle(Json siparis, QList<siparis_girisi::GirisUrunu> urunler) {
  siparis_ = std::move(siparis);
  urunler_ = std::move(urunler);
  ciz();
}

SiparisKarti::Tur SiparisKarti::tur() const {
  if (json::dogruMu(siparis_, "hazirKayit")) return Tur::Hazir;
  if (json::metin(json::uye(siparis_, "tur")) == QLatin1String("alim")) return Tur::Alim;
  return Tur::Kalemli;
}

bool SiparisKarti::adresDolu() const { return adres_->text().trimmed().size() >= 5; }

Json SiparisKarti::adresDegisti() const {
  if (adres_->text() == deger::yazi(musteri(siparis_), "adres")) return nullptr;
  return Json{{"adres", json::ss(adres_->text())}};
}

bool SiparisKarti::onayAcik() const {
  if (mesgul_) return false;
  if (tur() != Tur::Kalemli) return adresDolu();
  return !kalemler_.isEmpty() && (json::dogruMu(siparis_, "gelal") || adresDolu());
}

const siparis_girisi::GirisUrunu *SiparisKarti::urunu(const Json &kalem) const {
  const auto urunId = json::tamSayiMi(json::uye(kalem, "urunId"));
  if (!urunId) return nullptr;
  for (const siparis_girisi::GirisUrunu &u : urunler_)
    if (u.id == *urunId) return &u;
  return nullptr;
}

double SiparisKarti::toplam() const {
  double t = 0;
  for (const Json &k : kalemler_) {
    const double adet = json::gercekMi(json::uye(k, "adet")).value_or(0);
    // A known product's price with the surcharges of the options and extras
    // the customer chose; otherwise the line's own price as it was kept.
    std::optional<double> fiyat;
    if (const siparis_girisi::GirisUrunu *u = urunu(k); u && u->fiyat) {
      siparis_girisi::FormKalemi f = secimleri(k);
      f.fiyat = u->fiyat;
      fiyat = siparis_girisi::kalemFiyati(f, u);
    }
    if (!fiyat) fiyat = json::gercekMi(json::uye(k, "fiyat"));
    t += adet * fiyat.value_or(0);
  }
  return t;
}

void SiparisKarti::durumGuncelle() {
  if (onay_) onay_->setEnabled(onayAcik());
  for (QPushButton *d : eylemler_)
    if (d != onay_) d->setEnabled(!mesgul_);
  if (toplamEtiketi_ && tur() == Tur::Kalemli)
    toplamEtiketi_->setText(QStringLiteral("Toplam ") + para::tlKisa(toplam()));
}

QComboBox *SiparisKarti::secici(const QString &ipucu, std::optional<qint64> deger,
                                std::function<void(const siparis_girisi::GirisUrunu &)> sec, QWidget *ust,
                                const QString &kendiAdi) {
  auto *k = new QComboBox(ust);
  k->setPlaceholderText(ipucu);
  int secili = -1;
  for (const siparis_girisi::GirisUrunu &u : urunler_) {
    k->addItem(u.kategori.isEmpty() ? u.ad : u.kategori + QStringLiteral(" · ") + u.ad, u.id);
    if (deger && secili < 0 && u.id == *deger) secili = k->count() - 1;
  }
  // A line's product that the list does not hold (not read yet, or no longer
  // sold) still reads as ordered, under its own name; choosing it changes
  // nothing.
  if (deger && secili < 0 && !kendiAdi.isEmpty()) {
    k->insertItem(0, kendiAdi, QVariant::fromValue(*deger));
    secili = 0;
  }
  k->setCurrentIndex(secili);
  connect(k, &QComboBox::activated, this, [this, k, sec](int i) {
    const qint64 id = k->itemData(i).toLongLong();
    for (const siparis_girisi::GirisUrunu &u : urunler_)
      if (u.id == id) {
        const siparis_girisi::GirisUrunu kopya = u;
        QMetaObject::invokeMethod(
            this, [sec, kopya] { sec(kopya); }, Qt::QueuedConnection);
        return;
      }
  });
  return k;
}

QWidget *SiparisKarti::ust(bool odeme, QWidget *ustW) {
  auto *w = new QWidget(ustW);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  const Tur t = tur();
  const QString kaynak = deger::metinHali(json::uye(siparis_, "kaynak"));
  QString rozet;
  if (t == Tur::Hazir) {
    rozet = platformEtiketi(deger::metinHali(json::uye(siparis_, "platform")));
    if (rozet.isEmpty()) rozet = kaynakAdi(kaynak);
  } else if (t == Tur::Alim) {
    rozet = deger::yazi(siparis_, "alimPlatformu");
    if (rozet.isEmpty()) rozet = QStringLiteral("Alım");
  } else {
    rozet = kaynakAdi(kaynak);
  }
  auto *r = new QLabel(rozet, w);
  r->setObjectName(QStringLiteral("rozet"));
  const bool alim = t == Tur::Alim;
  ogeler::rol(r, alim ? ogeler::Rol::alimRozeti : ogeler::Rol::onayRozeti,
              QStringLiteral("font-size:12px;font-weight:600;border-radius:6px;padding:2px 8px;"));
  h->addWidget(r);
  auto *zaman = new QLabel(tarihSaat(json::uye(siparis_, "zaman")), w);
  ogeler::rol(zaman, ogeler::Rol::ikincil);
  h->addWidget(zaman);
  const Json &m = musteri(siparis_);
  const QString ad = deger::yazi(m, "ad");
  auto *adL = new QLabel(ad.isEmpty() ? QStringLiteral("Müşteri") : ad, w);
  adL->setTextFormat(Qt::PlainText);  // the customer's name as written
  adL->setObjectName(QStringLiteral("musteri"));
  tema::stilVer(adL, QStringLiteral("font-weight:bold;"));
  h->addWidget(adL);
  const Json &tanidik = json::uye(siparis_, "tanidik");
  if (!tanidik.is_null() && json::gercekMi(tanidik).value_or(0) != 0) {
    auto *tl =
        new QLabel(QStringLiteral("tanıdık · ") + deger::metinHali(tanidik) + QStringLiteral(" sipariş"), w);
    tl->setObjectName(QStringLiteral("tanidik"));
    ogeler::rol(tl, ogeler::Rol::basariKutusu, QStringLiteral("border-radius:6px;padding:2px 6px;"));
    h->addWidget(tl);
  }
  if (json::dogruMu(siparis_, "kayitliAdres")) {
    auto *k = new QLabel(QStringLiteral("(adres kayıttan)"), w);
    ogeler::rol(k, ogeler::Rol::ikincil);
    h->addWidget(k);
  }
  if (const QString tel = deger::yazi(m, "telefon"); !tel.isEmpty()) {
    auto *tb = new QPushButton(tel, w);
    tb->setObjectName(QStringLiteral("telefon"));
    tb->setFlat(true);
    ogeler::rol(tb, ogeler::Rol::baglanti, QStringLiteral("QPushButton{text-decoration:underline;}"));
    connect(tb, &QPushButton::clicked, this,
            [tel] { QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + tel)); });
    h->addWidget(new OnayDugmesi(tb, w));
  }
  if (odeme) {
    auto *o = new QLabel(deger::yazi(siparis_, "odeme"), w);
    ogeler::rol(o, ogeler::Rol::ikincil);
    h->addWidget(o);
  }
  h->addStretch();
  return w;
}

void SiparisKarti::ciz() {
  // The address field outlives the redraws, with its text and focus.
  adres_->setParent(this);
  adres_->hide();
  bilesenler::cikarSonraSil(icerik_);
  eylemler_.clear();
  onay_ = nullptr;
  toplamEtiketi_ = nullptr;
  const Tur t = tur();
  icerik_ = new QFrame(this);
  icerik_->setObjectName(QStringLiteral("kutu"));
  ogeler::rol(icerik_, t == Tur::Alim ? ogeler::Rol::alimKarti : ogeler::Rol::onayKarti,
              QStringLiteral("#kutu{border-radius:10px;}"));
  auto *y = new QVBoxLayout(icerik_);
  y->addWidget(ust(t != Tur::Alim, icerik_));
  auto altSatir = new QHBoxLayout;
  QString onayMetni;
  if (t == Tur::Hazir) {
    adresEkle(y, QStringLiteral("Teslimat adresi (gerekli)"));
    notVeMetin(y, true);
    toplamEtiketi_ = new QLabel(
        QStringLiteral("Toplam ") + para::tlKisa(json::gercekMi(json::uye(siparis_, "toplam")).value_or(0)),
        icerik_);
    onayMetni = QStringLiteral("Onayla, pakete ekle");
  } else if (t == Tur::Alim) {
    auto *al = new QLabel(
        QStringLiteral("<b>Alınacak: </b>") + deger::yazi(siparis_, "alimAciklama").toHtmlEscaped(), icerik_);
    al->setObjectName(QStringLiteral("alinacak"));
    y->addWidget(al);
    adresEkle(y, QStringLiteral("Alım adresi (gerekli)"));
    notVeMetin(y, false);
    altSatir->addWidget(ikincil(QStringLiteral("Kurye müşteriden alıp işletmeye getirir.")));
    onayMetni = QStringLiteral("Onayla, kurye göndersin");
  } else {
    onayMetni = kalemliBolum(y);
  }
  eylemSatiri(altSatir, t, onayMetni);
  y->addLayout(altSatir);
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, icerik_);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::kartHatasi);
    y->addWidget(h);
  }
  duzen_->addWidget(icerik_);
  durumGuncelle();
}

QWidget *SiparisKarti::sar(QWidget *w) { return new OnayDugmesi(w, icerik_); }

QLabel *SiparisKarti::ikincil(const QString &m, const QString &ad) {
  auto *l = new QLabel(m, icerik_);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  ogeler::rol(l, ogeler::Rol::ikincil);
  return l;
}

QPushButton *SiparisKarti::eylemDugmesi(const QString &metin, const QString &ad, std::function<void()> tik,
                                        bool dolu) {
  auto *d = new QPushButton(metin, icerik_);
  d->setObjectName(ad);
  if (dolu)
    ogeler::rol(d, ogeler::Rol::birincil, QStringLiteral("QPushButton{border-radius:6px;padding:6px 12px;}"));
  connect(d, &QPushButton::clicked, this, [tik] { tik(); });
  eylemler_ << d;
  return d;
}

void SiparisKarti::adresEkle(QVBoxLayout *y, const QString &ipucu) {
  adres_->setPlaceholderText(ipucu);
  adres_->setParent(icerik_);
  adres_->show();
  y->addWidget(sar(adres_));
}

void SiparisKarti::notVeMetin(QVBoxLayout *y, bool metinde) {
  const Json &m = musteri(siparis_);
  if (!json::uye(m, "not").is_null())
    y->addWidget(
        ikincil(QStringLiteral("Not: ") + deger::metinHali(json::uye(m, "not")), QStringLiteral("not")));
  if (metinde && !json::uye(siparis_, "metin").is_null()) {
    auto *l = ikincil(deger::metinHali(json::uye(siparis_, "metin")), QStringLiteral("metin"));
    ogeler::rol(l, ogeler::Rol::zeminNotu, QStringLiteral("border-radius:6px;padding:6px;"));
    y->addWidget(l);
  }
}

QString SiparisKarti::kalemliBolum(QVBoxLayout *y) {
  const bool gelal = json::dogruMu(siparis_, "gelal");
  if (gelal) {
    auto *g = new QLabel(QStringLiteral("🥡 Gel-Al · gelip alınacak"), icerik_);
    ogeler::rol(g, ogeler::Rol::gelalYazisi);
    y->addWidget(g);
  } else {
    adresEkle(y, QStringLiteral("Teslimat adresi (gerekli)"));
  }
  notVeMetin(y, true);
  for (int n = 0; n < kalemler_.size(); ++n) {
    QLineEdit *adet = nullptr;
    y->addLayout(kalemSatiri(n, &adet));
    y->addWidget(denetim_->etiket(adet, icerik_));
  }
  for (int n = 0; n < eslesmeyen_.size(); ++n) y->addWidget(eslesmeyenSeridi(n));
  auto *ekle = secici(
      yazi_tipi::yedekli(QStringLiteral("＋ Ürün ekle"), QStringLiteral("+ Ürün ekle")), std::nullopt,
      [this](const siparis_girisi::GirisUrunu &u) {
        kalemler_ << yeniKalem(u);
        ciz();
      },
      icerik_);
  ekle->setObjectName(QStringLiteral("ekle"));
  auto *eh = new QHBoxLayout;
  eh->addWidget(sar(ekle));
  eh->addStretch();
  y->addLayout(eh);
  toplamEtiketi_ = new QLabel(QStringLiteral("Toplam ") + para::tlKisa(toplam()), icerik_);
  return gelal ? QStringLiteral("Onayla, hazırla") : QStringLiteral("Onayla, pakete ekle");
}

QHBoxLayout *SiparisKarti::kalemSatiri(int n, QLineEdit **adetAlani) {
  const Json &k = kalemler_[n];
  auto *satir = new QHBoxLayout;
  // A quantity that is no whole number from 1 to 99 is named under the line
  // and keeps what was typed, through redraws too; the approval sends
  // nothing while it stands.
  const Json &yazilan = json::uye(k, "yazilanAdet");
  auto *adet = new QLineEdit(
      yazilan.is_string() ? json::metin(yazilan) : deger::metinHali(json::uye(k, "adet")), icerik_);
  adet->setObjectName(QStringLiteral("adet%1").arg(n));
  adet->setFixedWidth(56);
  adet->setAlignment(Qt::AlignCenter);
  adet->setInputMethodHints(Qt::ImhDigitsOnly);
  denetim_->ekle(adet, alan_denetimi::adetKurali(true, 99, 1), false);
  if (yazilan.is_string()) denetim_->yenile(adet);
  connect(adet, &QLineEdit::textEdited, this, [this, n](const QString &metin) {
    if (n >= kalemler_.size()) return;
    const alan_denetimi::Sonuc s = alan_denetimi::adet(metin, true, 99, 1);
    if (s.gecerli() && s.deger) {
      kalemler_[n]["adet"] = qint64(*s.deger);
      kalemler_[n].erase("yazilanAdet");
    } else {
      kalemler_[n]["yazilanAdet"] = json::ss(metin);
    }
    durumGuncelle();
  });
  *adetAlani = adet;
  satir->addWidget(sar(adet));
  auto *sec = secici(
      QStringLiteral("Ürün seçin"), json::tamSayiMi(json::uye(k, "urunId")),
      [this, n](const siparis_girisi::GirisUrunu &u) {
        if (n >= kalemler_.size()) return;
        Json &h = kalemler_[n];
        // The options and extras were chosen for the product the line had.
        if (json::tamSayiMi(json::uye(h, "urunId")) != u.id) {
          h.erase("secim");
          h.erase("ekstra");
        }
        h["urunId"] = u.id;
        h["ad"] = json::ss(u.ad);
        h["fiyat"] = u.fiyat ? Json(*u.fiyat) : Json();
        ciz();
      },
      icerik_, deger::yazi(k, "ad"));
  sec->setObjectName(QStringLiteral("urun%1").arg(n));
  satir->addWidget(sar(sec), 1);
  if (const QString ozet = siparis_girisi::secimOzeti(secimleri(k)); !ozet.isEmpty()) {
    auto *s = ikincil(ozet, QStringLiteral("secim%1").arg(n));
    s->setTextFormat(Qt::PlainText);  // the option names as the customer chose them
    satir->addWidget(s);
  }
  if (!json::uye(k, "ifade").is_null()) {
    auto *i = ikincil(QLatin1Char('"') + deger::metinHali(json::uye(k, "ifade")) + QLatin1Char('"'));
    satir->addWidget(i);
  }
  auto *kaldir = new QPushButton(QStringLiteral("kaldır"), icerik_);
  kaldir->setObjectName(QStringLiteral("kaldir%1").arg(n));
  kaldir->setFlat(true);
  ogeler::rol(kaldir, ogeler::Rol::hataDuz);
  connect(kaldir, &QPushButton::clicked, this, [this, n] {
    if (n < kalemler_.size()) kalemler_.removeAt(n);
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  satir->addWidget(sar(kaldir));
  return satir;
}

QWidget *SiparisKarti::eslesmeyenSeridi(int n) {
  const QString ifade = eslesmeyen_[n];
  auto *serit = new QFrame(icerik_);
  serit->setObjectName(QStringLiteral("eslesmeyen%1").arg(n));
  ogeler::rol(serit, ogeler::Rol::eslesmeyenSerit,
              QStringLiteral("#%1{border-radius:6px;}").arg(serit->objectName()));
  auto *sh = new QHBoxLayout(serit);
  sh->addWidget(new QLabel(
      QStringLiteral("Yapay zekâ eşleştiremedi: <b>\"%1\"</b> →").arg(ifade.toHtmlEscaped()), serit));
  auto *sec = secici(
      QStringLiteral("Ürüne bağla (öğrenir)"), std::nullopt,
      [this, ifade](const siparis_girisi::GirisUrunu &u) {
        Json kalem = yeniKalem(u);
        kalem["ifade"] = json::ss(ifade);
        kalemler_ << kalem;
        eslesmeyen_.removeOne(ifade);
        ciz();
      },
      serit);
  sec->setObjectName(QStringLiteral("bagla"));
  sh->addWidget(new OnayDugmesi(sec, serit), 1);
  auto *yoksay = new QPushButton(QStringLiteral("yok say"), serit);
  yoksay->setObjectName(QStringLiteral("yoksay"));
  yoksay->setFlat(true);
  connect(yoksay, &QPushButton::clicked, this, [this, ifade] {
    eslesmeyen_.removeOne(ifade);
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  sh->addWidget(new OnayDugmesi(yoksay, serit));
  return serit;
}

void SiparisKarti::eylemSatiri(QHBoxLayout *altSatir, Tur t, const QString &onayMetni) {
  if (toplamEtiketi_) {
    toplamEtiketi_->setObjectName(QStringLiteral("toplam"));
    tema::stilVer(toplamEtiketi_, QStringLiteral("font-weight:bold;"));
    altSatir->addWidget(toplamEtiketi_);
  }
  altSatir->addStretch();
  if (t == Tur::Kalemli && !json::uye(siparis_, "metin").is_null() && !json::dogruMu(siparis_, "yzCozdu") &&
      kalemler_.isEmpty()) {
    auto *c = eylemDugmesi(
        QStringLiteral("Yapay zekâ ile çöz"), QStringLiteral("coz"), [this] { (void)coz(); }, false);
    ogeler::rol(c, ogeler::Rol::markaCizgi,
                QStringLiteral("QPushButton{border-radius:6px;padding:6px 12px;}"));
    altSatir->addWidget(sar(c));
  }
  onay_ = eylemDugmesi(
      onayMetni, QStringLiteral("onayla"), [this] { (void)onayla(); }, true);
  altSatir->addWidget(sar(onay_));
  auto *reddetDugmesi = eylemDugmesi(
      QStringLiteral("Reddet"), QStringLiteral("reddet"), [this] { (void)reddet(); }, false);
  altSatir->addWidget(sar(reddetDugmesi));
}

QCoro::Task<> SiparisKarti::calistir(QString ad, Json arg) {
  QPointer<SiparisKarti> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  QString hata;
  bool tamam = false;
  try {
    co_await Agac::rpc(ad, std::move(arg));
    tamam = true;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  if (!tamam) hata_ = hata;
  ciz();
  if (tamam && bitti_) {
    auto f = bitti_;
    f();
  }
}

QCoro::Task<> SiparisKarti::onayla() {
  if (!onayAcik() || !denetim_->denetle()) co_return;
  Json arg = {{"f", json::ss(kod_)}, {"siparis", json::uye(siparis_, "id")}};
  if (tur() == Tur::Kalemli) {
    Json l = Json::array();
    for (const Json &k : kalemler_) {
      Json g{{"urunId", json::uye(k, "urunId")},
             {"adet", json::uye(k, "adet")},
             {"ifade", json::uye(k, "ifade")}};
      // The options and extras the customer chose go with the line, so that
      // approving keeps the order (and its price) as it was ordered.
      if (const Json &secim = json::uye(k, "secim"); secim.is_object() && !secim.empty()) g["secim"] = secim;
      if (const Json &ekstra = json::uye(k, "ekstra"); ekstra.is_array() && !ekstra.empty())
        g["ekstra"] = ekstra;
      l.push_back(std::move(g));
    }
    arg["kalemler"] = std::move(l);
    arg["musteri"] = json::dogruMu(siparis_, "gelal") ? Json() : adresDegisti();
  } else {
    arg["musteri"] = adresDegisti();
  }
  co_await calistir(QStringLiteral("siparis_onayla"), std::move(arg));
}

QCoro::Task<> SiparisKarti::reddet() {
  if (mesgul_) co_return;
  QPointer<SiparisKarti> ben(this);
  const auto sebep =
      co_await sebepSor(this, QStringLiteral("Ret sebebi (isteğe bağlı):"), QStringLiteral("Reddet"));
  if (!ben || !sebep) co_return;
  Json arguman = {{"f", json::ss(kod_)}, {"siparis", json::uye(siparis_, "id")}, {"not_", json::ss(*sebep)}};
  co_await calistir(QStringLiteral("siparis_reddet"), std::move(arguman));
}

QCoro::Task<> SiparisKarti::coz() {
  if (mesgul_) co_return;
  QPointer<SiparisKarti> ben(this);
  mesgul_ = true;
  durumGuncelle();
  const auto mesaj = co_await siparisler::detail::yzCoz(kod_, json::uye(siparis_, "id"));
  if (!ben) co_return;
  mesgul_ = false;
  hata_ = mesaj.value_or(QString());
  ciz();
  if (bitti_) {
    auto f = bitti_;
    f();
  }
}
