#include "merkez/merkez_cagri.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "merkez/merkez_isleri.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace {

const QList<std::pair<QString, QString>> &_sonuclar() {
  static const QList<std::pair<QString, QString>> t{
      {"siparis", "Sipariş"}, {"bilgi", "Bilgi"}, {"sikayet", "Şikâyet"}, {"vazgecti", "Vazgeçti"}};
  return t;
}

QString _sonucEtiketi(const QString &k) {
  for (const auto &[a, e] : _sonuclar())
    if (a == k) return e;
  return k;
}

QString _cagriMetni(const Json &v) {
  if (v.is_string()) return json::metin(v);
  if (v.is_null()) return {};
  return json::qs(v.dump());
}

QLabel *_cagriBasligi(const QString &m, QWidget *ust) {
  auto *l = ayar_ortak::yazi(m, ust, {}, QStringLiteral("bolumBasligi"));
  ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;font-weight:bold;"));
  return l;
}

}  // namespace

namespace merkez_cagri {

QString _zaman(const Json &deger) {
  if (!deger.is_number()) return {};
  const auto ms = json::tamSayiMi(deger);
  if (!ms) return {};
  return QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("dd.MM HH:mm"));
}

QString _gun(const Json &deger) {
  if (!deger.is_number()) return {};
  const auto ms = json::tamSayiMi(deger);
  if (!ms) return {};
  return QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("dd.MM.yyyy"));
}

QString _cagriYazisi(const Json &k, bool telefonlu) {
  QStringList p;
  p << _zaman(json::uye(k, "zaman"));
  if (telefonlu) p << json::metin(json::uye(k, "telefon"));
  p << _sonucEtiketi(json::metin(json::uye(k, "sonuc")));
  const QString firma = json::metin(json::uye(k, "firmaAd"));
  if (!firma.isEmpty()) p << firma;
  const QString n = json::metin(json::uye(k, "not"));
  if (!n.isEmpty()) p << n;
  return p.join(QStringLiteral(" · "));
}

bool aranabilir(const QString &telefon) {
  int n = 0;
  for (const QChar c : telefon) n += c.isDigit() ? 1 : 0;
  return n >= 7;
}

}  // namespace merkez_cagri

CagriMerkezi::CagriMerkezi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("cagriMerkezi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(16);
  telefon_ = new QLineEdit(this);
  telefon_->setObjectName(QStringLiteral("telefon"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  stok_ortak::girdi(telefon_, QStringLiteral("Telefon numarası"));
  telefon_->setMinimumWidth(220);
  connect(telefon_, &QLineEdit::textChanged, this, [this] {
    if (auto *b = findChild<QPushButton *>(QStringLiteral("ara"))) b->setEnabled(_aranabilir());
  });
  connect(telefon_, &QLineEdit::returnPressed, this, [this] {
    if (_aranabilir()) bilesenler::arkada(_ara(), this);
  });
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("not"));
  not_->setMaxLength(300);
  stok_ortak::girdi(not_, QStringLiteral("Not (sipariş dışı çağrıda)"));
  telefon_->hide();
  not_->hide();
  ciz();
  QTimer::singleShot(0, telefon_, [t = QPointer<QLineEdit>(telefon_)] {
    if (t) t->setFocus();
  });
  bilesenler::arkada(_bugunuOku(), this);
}

bool CagriMerkezi::_aranabilir() const { return !araniyor_ && merkez_cagri::aranabilir(telefon_->text()); }

QString CagriMerkezi::telefon() const {
  if (sonuc_) {
    const Json &t = json::uye(*sonuc_, "telefon");
    if (!t.is_null()) return _cagriMetni(t);
  }
  return telefon_->text();
}

QList<Json> CagriMerkezi::_liste(const char *anahtar) const {
  QList<Json> s;
  if (!sonuc_) return s;
  for (const Json &o : json::liste(json::uye(*sonuc_, anahtar)))
    if (o.is_object()) s << o;
  return s;
}

IkiSutun *CagriMerkezi::bolumler() const { return findChild<IkiSutun *>(QStringLiteral("bolumler")); }

QCoro::Task<> CagriMerkezi::_ara() {
  if (!_aranabilir()) co_return;
  QPointer<CagriMerkezi> ben(this);
  hata_.clear();
  mesaj_.clear();
  const Json arg = Json{{"tel", json::ss(telefon_->text())}};
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_cagri"), arg);
  const std::optional<Json> c = co_await bilesenler::Yazim::yap(ben, std::move(is), &CagriMerkezi::araniyor_);
  if (!c) co_return;
  if (c->is_object())
    sonuc_ = *c;
  else
    sonuc_.reset();
  ciz();
}

QCoro::Task<> CagriMerkezi::_subeyiAc(Json sube) {
  if (aciliyor_) co_return;
  QPointer<CagriMerkezi> ben(this);
  const QString kod = _cagriMetni(json::uye(sube, "kod"));
  const QString adi = json::metin(json::uye(sube, "ad"));
  const QString ad = adi.isEmpty() ? kod : adi;
  const QString tel = telefon();
  hata_.clear();
  QCoro::Task<merkez_yerlesimi::SiparisKurucu> is = merkez_yerlesimi::siparisGirisi(kod);
  const std::optional<merkez_yerlesimi::SiparisKurucu> okunan =
      co_await bilesenler::Yazim::yap(ben, std::move(is), &CagriMerkezi::aciliyor_);
  if (!okunan) co_return;
  const merkez_yerlesimi::SiparisKurucu giris = *okunan;
  ciz();
  std::optional<Json> musteri;
  for (const Json &k : _liste("kayitlar"))
    if (_cagriMetni(json::uye(k, "firma")) == kod) {
      Json m = Json::object();
      m["telefon"] = json::ss(tel);
      for (const char *a : {"ad", "adres", "sayi", "son"}) m[a] = json::uye(k, a);
      musteri = m;
      break;
    }
  auto kaydedilen = std::make_shared<std::optional<Json>>();
  const QString baslik = QStringLiteral("📞 ") + tel + QStringLiteral(" · ") + ad;
  merkez_yerlesimi::PencereIcerigi kurucu = [=](std::function<void()> kapat) -> QWidget * {
    merkez_yerlesimi::CagriSiparisi g;
    g.kod = kod;
    g.ad = ad;
    g.tel = tel;
    g.musteri = musteri;
    g.kaydedildi = [kaydedilen, kapat](const std::optional<Json> &s) {
      *kaydedilen = s.value_or(Json::object());
      kapat();
    };
    return giris(std::move(g));
  };
  QCoro::Task<> pencere = merkez_yerlesimi::siparisPenceresi(this, baslik, kurucu);
  co_await std::move(pencere);
  if (!ben || !*kaydedilen) co_return;
  const Json &id = json::uye(**kaydedilen, "id");
  std::optional<qint64> sid;
  if (id.is_number()) sid = json::tamSayiMi(id);
  const bool tamam = co_await _kaydet(QStringLiteral("siparis"), kod, sid);
  if (!ben || !tamam) co_return;
  mesaj_ = QStringLiteral("Sipariş düştü: ") + ad + QStringLiteral(".");
  ciz();
}

QCoro::Task<bool> CagriMerkezi::_kaydet(QString sonuc, std::optional<QString> firma,
                                        std::optional<qint64> siparis) {
  QPointer<CagriMerkezi> ben(this);
  const QString n = not_->text().trimmed();
  Json arg = Json::object();
  arg["tel"] = json::ss(telefon());
  arg["firma"] = firma ? Json(json::ss(*firma)) : Json();
  arg["siparis"] = siparis ? Json(*siparis) : Json();
  arg["sonuc"] = json::ss(sonuc);
  arg["notu"] = n.isEmpty() ? Json() : Json(json::ss(n));
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_cagri_kaydet"), arg);
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return false;
  not_->clear();
  co_await _bugunuOku();
  co_return true;
}

QCoro::Task<> CagriMerkezi::_bugunuOku() {
  QPointer<CagriMerkezi> ben(this);
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("merkez_cagrilari_bugun"));
  } catch (...) {
    // Today's calls keep their last list when the read fails.
    co_return;
  }
  if (!ben) co_return;
  bugun_.clear();
  for (const Json &o : json::liste(c))
    if (o.is_object()) bugun_ << o;
  ciz();
}

QWidget *CagriMerkezi::_musteriBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("musteri"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  y->addWidget(_cagriBasligi(QStringLiteral("MÜŞTERİ"), w));
  const QList<Json> kayitlar = _liste("kayitlar");
  if (kayitlar.isEmpty()) {
    auto *l = ayar_ortak::yazi(QStringLiteral("Kayıtlı müşteri değil."), w, {}, QStringLiteral("kayitsiz"));
    ogeler::rol(l, Rol::ikincil);
    y->addWidget(l);
  }
  for (const Json &k : kayitlar) {
    auto *f = new QFrame(w);
    f->setObjectName(QStringLiteral("kayit:") + _cagriMetni(json::uye(k, "firma")));
    ogeler::rol(f, Rol::kart, QStringLiteral("QFrame{border-radius:8px;}"));
    auto *fy = new QVBoxLayout(f);
    fy->setContentsMargins(10, 8, 10, 8);
    fy->setSpacing(2);
    const QString ad = json::metin(json::uye(k, "ad"));
    fy->addWidget(ayar_ortak::yazi((ad.isEmpty() ? QStringLiteral("Adsız") : ad) + QStringLiteral(" · ") +
                                       json::metin(json::uye(k, "firmaAd")),
                                   f, QStringLiteral("font-weight:bold;"), QStringLiteral("ad")));
    const QString adres = json::metin(json::uye(k, "adres"));
    if (!adres.isEmpty()) fy->addWidget(ayar_ortak::yazi(adres, f, {}, QStringLiteral("adres")));
    QString s = QString::number(json::tamSayi(json::uye(k, "sayi"))) + QStringLiteral(" sipariş");
    if (json::uye(k, "son").is_number())
      s += QStringLiteral(" · son ") + merkez_cagri::_gun(json::uye(k, "son"));
    fy->addWidget(ayar_ortak::yazi(s, f, {}, QStringLiteral("sayi")));
    const QString son = json::metin(json::uye(k, "sonUrunler"));
    if (!son.isEmpty()) {
      auto *l = new KisaltanEtiket(QStringLiteral("Son: ") + son, f);
      l->setObjectName(QStringLiteral("sonUrunler"));
      fy->addWidget(l);
    }
    y->addWidget(f);
  }
  const QList<Json> gecmis = _liste("gecmis");
  if (!gecmis.isEmpty()) {
    y->addWidget(_cagriBasligi(QStringLiteral("ÖNCEKİ ÇAĞRILAR"), w));
    for (const Json &c : gecmis) {
      auto *l = ayar_ortak::yazi(merkez_cagri::_cagriYazisi(c), w, {}, QStringLiteral("gecmis"));
      ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
      y->addWidget(l);
    }
  }
  return w;
}

QWidget *CagriMerkezi::_subeBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("subeler"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  y->addWidget(_cagriBasligi(QStringLiteral("İŞLETME SEÇİN"), w));
  for (const Json &s : _liste("subeler")) {
    const QString kod = _cagriMetni(json::uye(s, "kod"));
    auto *t = new TiklanirAlan(
        [this, s] {
          if (!aciliyor_) bilesenler::arkada(_subeyiAc(s), this);
        },
        w);
    t->setObjectName(QStringLiteral("sube:") + kod);
    auto *f = new QFrame(t);
    f->setObjectName(QStringLiteral("kutu"));
    ogeler::rol(f, Rol::kart, QStringLiteral("QFrame#kutu{border-radius:8px;}"));
    auto *ty = new QVBoxLayout(t);
    ty->setContentsMargins(0, 0, 0, 0);
    ty->addWidget(f);
    auto *h = new QHBoxLayout(f);
    h->setContentsMargins(10, 8, 10, 8);
    h->addWidget(new QLabel(QStringLiteral("🏪"), f));
    QVBoxLayout *ay = nullptr;
    auto *adlar = merkez_isleri::_sutun(&ay, 2, f);
    const QString ad = json::metin(json::uye(s, "ad"));
    ay->addWidget(ayar_ortak::yazi(ad.isEmpty() ? kod : ad, adlar, QStringLiteral("font-weight:bold;"),
                                   QStringLiteral("ad")));
    const QString profil = json::metin(json::uye(s, "profilAd"));
    if (!profil.isEmpty()) {
      auto *p = ayar_ortak::yazi(profil, adlar);
      ogeler::rol(p, Rol::ikincil, QStringLiteral("font-size:12px;"));
      ay->addWidget(p);
    }
    const Json &sp = json::uye(s, "siparis");
    if (sp.is_number() && sp.get<double>() > 0) {
      auto *r = new ogeler::Rozet(QStringLiteral("müşterinin işletmesi · ") + json::qs(sp.dump()),
                                  ogeler::Rol::uyariHap, false, adlar);
      r->setObjectName(QStringLiteral("musterininIsletmesi"));
      ay->addWidget(r, 0, Qt::AlignLeft);
    }
    h->addWidget(adlar, 1);
    const Json &acik = json::uye(s, "acik");
    QLabel *d = nullptr;
    if (json::yanlisMi(acik)) {
      d = ayar_ortak::yazi(QStringLiteral("kapalı"), f, {}, QStringLiteral("durum"));
      ogeler::rol(d, Rol::hata);
      auto *op = new QGraphicsOpacityEffect(t);
      op->setOpacity(0.6);
      t->setGraphicsEffect(op);
    } else if (json::dogruMu(acik)) {
      d = ayar_ortak::yazi(QStringLiteral("açık"), f, {}, QStringLiteral("durum"));
      ogeler::rol(d, Rol::basari);
    } else {
      d = ayar_ortak::yazi(QStringLiteral("saat yok"), f, {}, QStringLiteral("durum"));
      ogeler::rol(d, Rol::ikincil);
    }
    d->setWordWrap(false);
    h->addWidget(d);
    y->addWidget(t);
  }
  y->addWidget(ayar_ortak::cizgi(w));
  not_->setParent(w);
  y->addWidget(not_);
  not_->show();
  auto *r = new QWidget(w);
  auto *a = new ogeler::AkisDuzeni(r, 8);
  for (const auto &[k, e] : _sonuclar()) {
    if (k == QLatin1String("siparis")) continue;
    auto *b = stok_ortak::kucukDugme(
        e + QStringLiteral(" olarak kaydet"),
        [this, k = k, e = e] {
          bilesenler::arkada(
              [](QPointer<CagriMerkezi> ben, QString k, QString e) -> QCoro::Task<> {
                const bool tamam = co_await ben->_kaydet(k, std::nullopt, std::nullopt);
                if (!ben || !tamam) co_return;
                ben->mesaj_ = e + QStringLiteral(" kaydedildi.");
                ben->ciz();
              }(QPointer<CagriMerkezi>(this), k, e),
              this);
        },
        false, std::nullopt, r);
    b->setObjectName(QStringLiteral("kaydet:") + k);
    a->addWidget(b);
  }
  y->addWidget(r);
  return w;
}

void CagriMerkezi::ciz() {
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {telefon_, not_});
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  QVBoxLayout *y = nullptr;
  QFrame *k = ayar_ortak::kart(QStringLiteral("📞 Arayan"), g, &y, 16, 10);
  kartAdi(k, QStringLiteral("arayan"));
  auto *satir = new QWidget(k);
  auto *a = new ogeler::AkisDuzeni(satir, 8);
  telefon_->setParent(satir);
  a->addWidget(telefon_);
  telefon_->show();
  auto *ara = new QPushButton(araniyor_ ? QStringLiteral("Aranıyor…") : QStringLiteral("Ara"), satir);
  ara->setObjectName(QStringLiteral("ara"));
  ogeler::rol(ara, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:6px 16px;}"));
  ara->setEnabled(_aranabilir());
  connect(ara, &QPushButton::clicked, this, [this] {
    if (_aranabilir()) bilesenler::arkada(_ara(), this);
  });
  a->addWidget(ara);
  if (aciliyor_) {
    auto *l =
        ayar_ortak::yazi(QStringLiteral("İşletme ürünleri açılıyor…"), satir, {}, QStringLiteral("aciliyor"));
    l->setWordWrap(false);
    ogeler::rol(l, Rol::ikincil);
    a->addWidget(l);
  }
  y->addWidget(satir);
  if (!hata_.isEmpty()) {
    auto *h = ayar_ortak::yazi(hata_, k, {}, QStringLiteral("hata"));
    ogeler::rol(h, Rol::hata);
    y->addWidget(h);
  }
  if (!mesaj_.isEmpty()) {
    auto *m = ayar_ortak::yazi(QStringLiteral("✓ ") + mesaj_, k, {}, QStringLiteral("mesaj"));
    ogeler::rol(m, Rol::basari);
    y->addWidget(m);
  }
  if (sonuc_) {
    auto *b = new IkiSutun(_musteriBolumu(k), _subeBolumu(k), merkez_cagri::ikiSutunEnAz, k);
    b->setObjectName(QStringLiteral("bolumler"));
    y->addWidget(b);
  }
  gy->addWidget(k);
  if (!bugun_.isEmpty()) {
    QVBoxLayout *by = nullptr;
    QFrame *bk = ayar_ortak::kart(
        QStringLiteral("Bugünkü çağrılar (") + QString::number(bugun_.size()) + QStringLiteral(")"), g, &by,
        16, 6);
    kartAdi(bk, QStringLiteral("bugun"));
    for (int i = 0; i < bugun_.size(); ++i) {
      if (i > 0) by->addWidget(ayar_ortak::cizgi(bk));
      by->addWidget(
          ayar_ortak::yazi(merkez_cagri::_cagriYazisi(bugun_[i], true), bk, {}, QStringLiteral("cagri")));
    }
    gy->addWidget(bk);
  }
  govde_ = g;
  layout()->addWidget(g);
  g->show();
  if (odakli) odakli->setFocus();
}
