// CalismaGecmisi: the courier's totals, the businesses it worked for through
// the platform, and the earlier jobs and references of its own profile.
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "ortak/teslim/teslim_ortak.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kurye_istihdam_gecmisi {
namespace {

QLabel *gecmisEtiketi(const QString &metin, ogeler::Rol r, QWidget *ust, const QString &olcu = {}) {
  auto *l = teslim_ortak::rolluYazi(metin, r, ust, olcu);
  l->setWordWrap(true);
  return l;
}

// A number as received, 0 when missing.
QString sayi(const Json &m, const char *k) {
  const auto s = deger::sayiMetni(json::uye(m, k));
  return s ? *s : QStringLiteral("0");
}

// A small figure card: a label, a value and an optional grey second line.
QWidget *kucukKart(const QString &etiket, const QString &deger, const QString &ikinci, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("kucukKart"));
  ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;"));
  k->setFixedWidth(240);
  auto *v = new QVBoxLayout(k);
  v->addWidget(gecmisEtiketi(etiket, ogeler::Rol::ikincil, k, QStringLiteral("font-size:11px;")));
  auto *d = gecmisEtiketi(deger, ogeler::Rol::metin, k, QStringLiteral("font-weight:700;"));
  d->setObjectName(QStringLiteral("kartDegeri"));
  v->addWidget(d);
  if (!ikinci.isEmpty()) {
    auto *i = gecmisEtiketi(ikinci, ogeler::Rol::ikincil, k, QStringLiteral("font-size:11px;"));
    i->setObjectName(QStringLiteral("kartIkinci"));
    v->addWidget(i);
  }
  return k;
}

// One line of texts side by side, each with its role; the whole text is the
// line's "metin" property.
QWidget *satir(const QList<QPair<QString, ogeler::Rol>> &parcalar, QWidget *ust, const QString &ad) {
  auto *w = new QWidget(ust);
  w->setObjectName(ad);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  QString metin;
  for (const auto &[m, r] : parcalar) {
    auto *l = new QLabel(m, w);
    ogeler::rol(l, r,
                r == ogeler::Rol::metin && m == parcalar.first().first ? QStringLiteral("font-weight:600;")
                                                                       : QString());
    if (r == ogeler::Rol::markaMetni) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(l);
    metin += m;
  }
  h->addStretch(1);
  w->setProperty("metin", metin);
  return w;
}

}  // namespace
}  // namespace kurye_istihdam_gecmisi

namespace kig = kurye_istihdam_gecmisi;

CalismaGecmisi::CalismaGecmisi(QString sahip, QString tel, QWidget *ust)
    : QWidget(ust), sahip_(std::move(sahip)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("calismaGecmisi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  // Two independent reads.
  gecmisOku();
  profilOku();
}

QCoro::Task<> CalismaGecmisi::gecmisOku() {
  QPointer<CalismaGecmisi> ben(this);
  Json a = Json::object();
  a["sahip"] = json::ss(sahip_);
  a["tel"] = json::ss(tel_);
  Json c;
  bool tamam = true;
  try {
    c = co_await Agac::rpc(QStringLiteral("kurye_calisma_gecmisi"), a);
  } catch (...) {
    tamam = false;  // shown as the panel's failure text
  }
  if (!ben) co_return;
  if (!tamam || !(c.is_object() || c.is_null())) {
    hata_ = QStringLiteral("Çalışma geçmişi okunamadı.");
  } else {
    gecmis_ = c.is_object() ? c : Json::object();
  }
  ciz();
}

QCoro::Task<> CalismaGecmisi::profilOku() {
  QPointer<CalismaGecmisi> ben(this);
  Json a = Json::object();
  a["tel"] = json::ss(tel_);
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("kurye_profili"), a);
  } catch (...) {
    co_return;  // the earlier jobs and references are left out
  }
  if (!ben) co_return;
  profil_ = c.is_object() ? c : Json::object();
  ciz();
}

void CalismaGecmisi::ciz() {
  using kig::gecmisEtiketi;
  using ogeler::Rol;
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  if (!hata_.isEmpty()) {
    icerik_ = gecmisEtiketi(hata_, Rol::hata, this);
    icerik_->setObjectName(QStringLiteral("gecmisDurumu"));
    duzen_->addWidget(icerik_);
    Q_EMIT cizildi();
    return;
  }
  if (!gecmis_) {
    icerik_ = gecmisEtiketi(QStringLiteral("Çalışma geçmişi yükleniyor…"), Rol::ikincil, this);
    icerik_->setObjectName(QStringLiteral("gecmisDurumu"));
    duzen_->addWidget(icerik_);
    Q_EMIT cizildi();
    return;
  }
  const Json &g = *gecmis_;
  icerik_ = new QFrame(this);
  ogeler::rol(icerik_, Rol::kart);
  duzen_->addWidget(icerik_);
  auto *v = new QVBoxLayout(icerik_);
  v->setSpacing(6);
  v->addWidget(gecmisEtiketi(QStringLiteral("Çalışma geçmişi"), Rol::metin, icerik_,
                             QStringLiteral("font-weight:700;")));

  auto *kartlar = new QHBoxLayout;
  const QString ilk = kurye_istihdam::ay(json::uye(g, "ilkGun"));
  kartlar->addWidget(kig::kucukKart(QStringLiteral("Bu uygulamada"),
                                    kig::sayi(g, "toplamGun") + QStringLiteral(" gün · ") +
                                        kig::sayi(g, "toplamSaat") + QStringLiteral(" saat"),
                                    ilk.isEmpty() ? QString() : QStringLiteral("ilk mesai ") + ilk, icerik_));
  if (json::gercekMi(json::uye(g, "bolgeGun")))
    kartlar->addWidget(kig::kucukKart(QStringLiteral("Bu bölgede (15 km içi)"),
                                      kig::sayi(g, "bolgeGun") + QStringLiteral(" gün · ") +
                                          kig::sayi(g, "bolgeSaat") + QStringLiteral(" saat"),
                                      QString(), icerik_));
  kartlar->addStretch(1);
  v->addLayout(kartlar);

  v->addWidget(gecmisEtiketi(QStringLiteral("Bu uygulamada çalıştığı firmalar"), Rol::metin, icerik_,
                             QStringLiteral("font-weight:600;")));
  const Json &firmalar = json::liste(json::uye(g, "firmalar"));
  if (firmalar.empty()) {
    v->addWidget(gecmisEtiketi(QStringLiteral("Kayıt yok."), Rol::ikincil, icerik_));
  } else {
    for (const auto &f : firmalar) {
      QList<QPair<QString, Rol>> p;
      p << qMakePair(deger::yazi(f, "ad"), Rol::metin);
      if (json::dogruMu(f, "araci")) p << qMakePair(QStringLiteral(" (aracıyla)"), Rol::ikincil);
      const Json &giris = json::uye(f, "giris");
      const Json &cikis = json::uye(f, "cikis");
      p << qMakePair(QStringLiteral(" ") +
                         (giris.is_null() ? QStringLiteral("giriş —")
                                          : QStringLiteral("giriş ") + kurye_istihdam::tarih(giris)) +
                         QStringLiteral(" · ") +
                         (cikis.is_null() ? QStringLiteral("hâlâ çalışıyor")
                                          : QStringLiteral("çıkış ") + kurye_istihdam::tarih(cikis)),
                     Rol::metin);
      const auto gun = json::gercekMi(json::uye(f, "gun"));
      if (gun && *gun != 0)
        p << qMakePair(QStringLiteral(" ") + kig::sayi(f, "gun") + QStringLiteral(" gün mesai"),
                       Rol::ikincil);
      v->addWidget(kig::satir(p, icerik_, QStringLiteral("firmaSatiri")));
    }
  }

  if (profil_) {
    const Json &pr = *profil_;
    v->addWidget(gecmisEtiketi(QStringLiteral("Kendi yazdığı önceki işler"), Rol::metin, icerik_,
                               QStringLiteral("font-weight:600;")));
    const Json &isler = json::liste(json::uye(pr, "oncekiIsler"));
    if (isler.empty()) {
      auto *l = gecmisEtiketi(QStringLiteral("Girilmemiş."), Rol::ikincil, icerik_);
      l->setObjectName(QStringLiteral("islerYok"));
      v->addWidget(l);
    }
    for (const auto &i : isler) {
      QList<QPair<QString, Rol>> p;
      p << qMakePair(deger::yazi(i, "firma"), Rol::metin);
      const QString gorev = deger::yazi(i, "gorev");
      if (!gorev.isEmpty()) p << qMakePair(QStringLiteral(" · ") + gorev, Rol::metin);
      const Json &giris = json::uye(i, "giris");
      const Json &cikis = json::uye(i, "cikis");
      if (!giris.is_null() || !cikis.is_null()) {
        const QString b = kurye_istihdam::ay(giris), s = kurye_istihdam::ay(cikis);
        p << qMakePair(QStringLiteral(" · ") + (b.isEmpty() ? QStringLiteral("?") : b) +
                           QStringLiteral(" – ") + (s.isEmpty() ? QStringLiteral("devam") : s),
                       Rol::ikincil);
      }
      v->addWidget(kig::satir(p, icerik_, QStringLiteral("isSatiri")));
    }
    v->addWidget(gecmisEtiketi(QStringLiteral("Referanslar"), Rol::metin, icerik_,
                               QStringLiteral("font-weight:600;")));
    const Json &refler = json::liste(json::uye(pr, "referanslar"));
    if (refler.empty()) {
      auto *l = gecmisEtiketi(QStringLiteral("Girilmemiş."), Rol::ikincil, icerik_);
      l->setObjectName(QStringLiteral("referansYok"));
      v->addWidget(l);
    }
    for (const auto &r : refler) {
      QList<QPair<QString, Rol>> p;
      p << qMakePair(deger::yazi(r, "ad"), Rol::metin);
      const QString iliski = deger::yazi(r, "iliski");
      if (!iliski.isEmpty()) p << qMakePair(QStringLiteral(" · ") + iliski, Rol::metin);
      const QString tel = deger::yazi(r, "tel");
      if (!tel.isEmpty()) {
        p << qMakePair(QStringLiteral(" · "), Rol::metin);
        p << qMakePair(tel, Rol::markaMetni);
      }
      v->addWidget(kig::satir(p, icerik_, QStringLiteral("referansSatiri")));
    }
  }
  Q_EMIT cizildi();
}
