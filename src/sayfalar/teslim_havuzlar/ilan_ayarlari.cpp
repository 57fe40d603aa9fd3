#include "sayfalar/teslim_havuzlar/ilan_ayarlari.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/teslim_bolge_renkleri.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"
#include "zemvar/tarih_yazisi.h"

using ogeler::Rol;
using teslim_bolge_renkleri::R;
namespace tia = teslim_ilan_ayarlari;

namespace {

double iaSayi(const Json &m, std::string_view ad) {
  return json::gercek(teslim_ortak::sayi(json::uye(m, ad)));
}
QString iaTl(const Json &m, std::string_view ad) { return para::tlKisa(iaSayi(m, ad)); }
QString iaYazi(const Json &m, std::string_view ad) { return teslim_ortak::yazi(json::uye(m, ad)); }

QLabel *iaEtiket(const QString &metin, Rol rol, QWidget *ust, const QString &olcu = {}) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, rol, olcu);
  return l;
}

QLabel *iaRenkli(const QString &metin, R renk, QWidget *ust, bool kalin = false) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet(
      QStringLiteral("color:%1;%2")
          .arg(teslim_bolge_renkleri::css(renk), kalin ? QStringLiteral("font-weight:700;") : QString()));
  return l;
}

QFrame *iaCizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, Rol::ikincil);
  return c;
}

// A field kept over redraws: taken out of the old content before it goes.
void kurtar(QWidget *sahip, QWidget *alan) {
  if (!alan) return;
  alan->hide();
  alan->setParent(sahip);
}

void yerlestir(QLayout *d, QWidget *alan) {
  d->addWidget(alan);
  alan->show();
}

}  // namespace

namespace ilan_ayarlari {

Teslim teslimTutari(const QString &alan, const Json &eldeNakit) {
  if (alan.trimmed().isEmpty()) {
    const Json s = teslim_ortak::sayi(eldeNakit);
    return {s.is_null() ? Json(0) : s, true};
  }
  return {tia::sayiGirdi(alan), false};
}

}  // namespace ilan_ayarlari

TeslimKuryeFirmasiIlanAyarlari::TeslimKuryeFirmasiIlanAyarlari(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TeslimKuryeFirmasiIlanAyarlari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(16);
  posNo_ = tia::girdi(160, {}, false, this);
  posNo_->setObjectName(QStringLiteral("uyeIsyeriNo"));
  altUcret_ = tia::girdi(80, {}, false, this);
  altUcret_->setObjectName(QStringLiteral("altUcret"));
  nakitPayi_ = tia::girdi(80, {}, false, this);
  nakitPayi_->setObjectName(QStringLiteral("nakitPayi"));
  nakitTavan_ = tia::girdi(80, {}, false, this);
  nakitTavan_->setObjectName(QStringLiteral("nakitTavan"));
  iban_ = tia::girdi(288, QStringLiteral("TR.. IBAN"), true, this);
  iban_->setObjectName(QStringLiteral("iban"));
  for (QLineEdit *e : {posNo_, altUcret_, nakitPayi_, nakitTavan_, iban_}) e->hide();
  ciz();
  bilesenler::arkada(yukle(), this);
}

QList<Json> TeslimKuryeFirmasiIlanAyarlari::kuryeler() const {
  QList<Json> l;
  if (ayar_)
    for (const Json &k : json::liste(json::uye(*ayar_, "kuryeler")))
      if (k.is_object()) l << k;
  return l;
}

QCoro::Task<> TeslimKuryeFirmasiIlanAyarlari::yukle() {
  QPointer<TeslimKuryeFirmasiIlanAyarlari> ben(this);
  const Json arg = json::nesne("k", json::ss(kod_));
  // Both at the same time; the referral read never fails the whole read.
  auto referansOku = [](Json a) -> QCoro::Task<Json> {
    try {
      co_return co_await Agac::rpc(QStringLiteral("referans_durumum"), a);
    } catch (...) {
      co_return Json();  // a failed referral read counts as no answer and shows nothing
    }
  };
  QCoro::Task<Json> ayarGorevi = Agac::rpc(QStringLiteral("kurye_firmasi_ilan_ayarlarim"), arg);
  QCoro::Task<Json> referansGorevi = referansOku(arg);
  const Json referans = co_await std::move(referansGorevi);
  Json ayar;
  try {
    ayar = co_await std::move(ayarGorevi);
  } catch (...) {
    if (!ben) co_return;
    // The records already shown stay; the failure shows above them.
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  if (!ben) co_return;
  ayar_ = ayar.is_object() ? ayar : Json::object();
  posNo_->setText(iaYazi(*ayar_, "posNo"));
  iban_->setText(iaYazi(*ayar_, "iban"));
  altUcret_->setText(iaYazi(*ayar_, "altUcret"));
  nakitPayi_->setText(iaYazi(*ayar_, "nakitPayi"));
  nakitTavan_->setText(iaYazi(*ayar_, "nakitTavan"));
  for (const Json &k : kuryeler()) {
    const QString tel = iaYazi(k, "tel");
    QLineEdit *&p = pos_[tel];
    if (!p) {
      p = tia::girdi(144, QStringLiteral("POS cihaz no"), false, this);
      p->setObjectName(QStringLiteral("pos_") + tel);
      p->hide();
    }
    p->setText(iaYazi(k, "posNo"));
    QLineEdit *&t = teslim_[tel];
    if (!t) {
      t = tia::girdi(80, {}, false, this);
      t->setObjectName(QStringLiteral("teslim_") + tel);
      t->hide();
      connect(t, &QLineEdit::textChanged, this, [this, tel] { aldimGuncelle(tel); });
    }
  }
  if (referans.is_object()) {
    referans_ = referans;
    const Json &m = json::uye(referans, "bonusModu");
    bonusModu_ = m.is_string() ? std::optional<QString>(json::metin(m)) : std::nullopt;
  }
  ciz();
}

QCoro::Task<bool> TeslimKuryeFirmasiIlanAyarlari::calistir(QString yordam, Json arg, QString mesaj) {
  QPointer<TeslimKuryeFirmasiIlanAyarlari> ben(this);
  hata_.clear();
  basari_.clear();
  ciz();
  try {
    co_await Agac::rpc(yordam, arg);
  } catch (...) {
    if (ben) {
      hata_ = paketler::hataMetni(std::current_exception());
      ciz();
    }
    co_return false;
  }
  if (!ben) co_return true;
  basari_ = mesaj;
  ciz();
  co_await yukle();
  co_return true;
}

void TeslimKuryeFirmasiIlanAyarlari::ayarla(Json v, QString mesaj) {
  Json arg = json::nesne("k", json::ss(kod_), "v", std::move(v));
  auto is = [](QPointer<TeslimKuryeFirmasiIlanAyarlari> ben, Json a, QString m) -> QCoro::Task<> {
    if (ben) co_await ben->calistir(QStringLiteral("kurye_firmasi_ilan_ayarla"), std::move(a), std::move(m));
  };
  bilesenler::arkada(is(QPointer(this), std::move(arg), std::move(mesaj)), this);
}

void TeslimKuryeFirmasiIlanAyarlari::posZimmetle(const QString &tel) {
  QLineEdit *alan = pos_.value(tel);
  const QString metin = alan ? alan->text() : QString();
  Json arg = json::nesne("k", json::ss(kod_), "t", json::ss(tel), "pos_no", json::ss(metin));
  QString mesaj =
      metin.trimmed().isEmpty() ? QStringLiteral("Zimmet kaldırıldı.") : QStringLiteral("POS zimmetlendi.");
  auto is = [](QPointer<TeslimKuryeFirmasiIlanAyarlari> ben, Json a, QString m) -> QCoro::Task<> {
    if (ben) co_await ben->calistir(QStringLiteral("kurye_pos_zimmetle"), std::move(a), std::move(m));
  };
  bilesenler::arkada(is(QPointer(this), std::move(arg), std::move(mesaj)), this);
}

void TeslimKuryeFirmasiIlanAyarlari::nakitAl(const QString &tel) {
  if (teslimSuruyor_.contains(tel)) return;  // one handover of a courier at a time
  Json elde;
  for (const Json &k : kuryeler())
    if (iaYazi(k, "tel") == tel) elde = json::uye(json::harita(json::uye(k, "nakit")), "eldeNakit");
  QLineEdit *alan = teslim_.value(tel);
  const ilan_ayarlari::Teslim t = ilan_ayarlari::teslimTutari(alan ? alan->text() : QString(), elde);
  if (t.tutar.is_null()) {
    // A typed amount that does not read sends nothing: booking the whole
    // cash in hand instead would record money that was not handed over.
    basari_.clear();
    hata_ = QStringLiteral("Tutar bir sayı olmalı.");
    ciz();
    return;
  }
  teslimSuruyor_.insert(tel);
  aldimGuncelle(tel);
  bilesenler::arkada(nakitTeslim(tel, t.tutar), this);
}

QCoro::Task<> TeslimKuryeFirmasiIlanAyarlari::nakitTeslim(QString tel, Json tutar) {
  QPointer<TeslimKuryeFirmasiIlanAyarlari> ben(this);
  Json arg = json::nesne("k", json::ss(kod_), "t", json::ss(tel), "tutar", std::move(tutar), "notu", "");
  QString mesaj = QStringLiteral("Nakit teslim alındı.");
  QString yordam = QStringLiteral("kurye_nakit_teslim_al");
  co_await calistir(std::move(yordam), std::move(arg), std::move(mesaj));
  if (!ben) co_return;
  teslimSuruyor_.remove(tel);
  if (QLineEdit *alan = teslim_.value(tel)) alan->clear();
  aldimGuncelle(tel);
}

void TeslimKuryeFirmasiIlanAyarlari::bonusSec(const QString &mod) {
  bonusModu_ = mod;
  if (mod == u"kapali") {
    ayarla(json::nesne("bonusModu", "kapali"), QStringLiteral("Bonus kapatıldı."));
    return;
  }
  ciz();
}

void TeslimKuryeFirmasiIlanAyarlari::aldimGuncelle(const QString &tel) {
  QPushButton *b = aldim_.value(tel);
  if (!b) return;
  Json elde;
  for (const Json &k : kuryeler())
    if (iaYazi(k, "tel") == tel) elde = json::uye(json::harita(json::uye(k, "nakit")), "eldeNakit");
  QLineEdit *alan = teslim_.value(tel);
  const ilan_ayarlari::Teslim t = ilan_ayarlari::teslimTutari(alan ? alan->text() : QString(), elde);
  // An unreadable amount stays pressable, so that the press says why.
  const bool sifir = !t.tutar.is_null() && json::gercek(t.tutar) == 0;
  b->setEnabled(!teslimSuruyor_.contains(tel) && !sifir);
}

void TeslimKuryeFirmasiIlanAyarlari::ciz() {
  for (QLineEdit *e : {posNo_, altUcret_, nakitPayi_, nakitTavan_, iban_}) kurtar(this, e);
  for (QLineEdit *e : std::as_const(pos_)) kurtar(this, e);
  for (QLineEdit *e : std::as_const(teslim_)) kurtar(this, e);
  aldim_.clear();
  bilesenler::duzeniBosalt(duzen_);
  if (!ayar_) {
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("durum"), hata_, [this] { return yukle(); }, this, this);
    duzen_->addWidget(d);
    Q_EMIT cizildi();
    return;
  }
  if (!hata_.isEmpty()) duzen_->addWidget(teslim_ortak::hataKutusu(hata_, this));
  if (!basari_.isEmpty()) duzen_->addWidget(tia::bilgiKutusu(basari_, this));
  duzen_->addWidget(posBolumu());
  duzen_->addWidget(nakitBolumu());
  if (referans_) duzen_->addWidget(referansBolumu());
  Q_EMIT cizildi();
}

QWidget *TeslimKuryeFirmasiIlanAyarlari::posBolumu() {
  QList<QWidget *> c;
  auto *not_ =
      iaEtiket(QStringLiteral("Paket ilanı için POS şart: üye işyeri numaranızı yazın, her kuryeye "
                              "zimmetlediği POS cihazının numarasını girin. POS zimmeti olmayan kuryeye "
                              "Paket ilanları görevi verilemez ve ilana başvuramaz."),
               Rol::ikincil, nullptr);
  not_->setWordWrap(true);
  c << not_;
  auto *satir = new QWidget;
  auto *sd = new QHBoxLayout(satir);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->addWidget(iaEtiket(QStringLiteral("POS / üye işyeri no"), Rol::metin, satir));
  yerlestir(sd, posNo_);
  auto *kaydet = tia::kucukDugme(
      QStringLiteral("Kaydet"), [this] { ayarla(json::nesne("posNo", json::ss(posNo_->text()))); }, {},
      satir);
  kaydet->setObjectName(QStringLiteral("posKaydet"));
  sd->addWidget(kaydet);
  sd->addStretch(1);
  c << satir;
  const QList<Json> ks = kuryeler();
  for (const Json &k : ks) {
    const QString tel = iaYazi(k, "tel");
    auto *r = new QWidget;
    r->setObjectName(QStringLiteral("posSatiri"));
    auto *akis = new ogeler::AkisDuzeni(r, 8);
    auto *ad = iaEtiket(iaYazi(k, "ad"), Rol::metin, r, QStringLiteral("font-weight:700;"));
    ad->setMinimumWidth(128);
    akis->addWidget(ad);
    akis->addWidget(iaEtiket(
        tel + (json::dogruMu(k, "ilanGorevi") ? QStringLiteral(" · Paket ilanları görevinde") : QString()),
        Rol::ikincil, r));
    if (QLineEdit *p = pos_.value(tel)) yerlestir(akis, p);
    const QString posNo = iaYazi(k, "posNo");
    auto *b = tia::kucukDugme(
        posNo.isEmpty() ? QStringLiteral("Zimmetle") : QStringLiteral("Güncelle"),
        [this, tel] { posZimmetle(tel); }, teslim_bolge_renkleri::renk(R::koyuDugme), r);
    b->setObjectName(QStringLiteral("zimmet_") + tel);
    akis->addWidget(b);
    if (!posNo.isEmpty()) {
      auto *rz = ogeler::paletRozeti(QStringLiteral("POS ") + posNo, teslim_bolge_renkleri::renk(R::iyiZemin),
                                     teslim_bolge_renkleri::renk(R::iyiYazi), r);
      rz->setObjectName(QStringLiteral("posRozeti"));
      akis->addWidget(rz);
    }
    c << r << iaCizgi(nullptr);
  }
  if (ks.isEmpty()) {
    auto *l = iaEtiket(QStringLiteral("Kuryeniz yok."), Rol::ikincil, nullptr);
    l->setObjectName(QStringLiteral("kuryeYok"));
    c << l;
  }
  return tia::bolum(QStringLiteral("POS ve kurye zimmetleri"), c, this);
}

QWidget *TeslimKuryeFirmasiIlanAyarlari::nakitBolumu() {
  QList<QWidget *> c;
  auto *not_ = iaEtiket(
      QStringLiteral(
          "Alt ücret: bunun altındaki ilanlar kuryelerinize görünmez. Nakit: kuryenin kapıda aldığı ilan "
          "ücreti (KDV dahil) elinde nakit (avans) olarak yazılır; elindeki nakit, haftalık hakediş "
          "tahmininden nakit payı kadar az bir tutara ulaşınca kapıda ödemeli ilanlar o kuryeye "
          "kapanır (hakediş düzeni yoksa nakit tavanı). \"Nakit teslim aldım\" ile düşer."),
      Rol::ikincil, nullptr);
  not_->setWordWrap(true);
  c << not_;
  auto *satir = new QWidget;
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  const std::pair<const char *, QLineEdit *> alanlar[] = {
      {"Alt ücret ", altUcret_}, {"Nakit payı ", nakitPayi_}, {"Nakit tavanı ", nakitTavan_}};
  for (const auto &[ad, alan] : alanlar) {
    akis->addWidget(iaEtiket(QString::fromUtf8(ad), Rol::metin, satir));
    yerlestir(akis, alan);
    akis->addWidget(iaEtiket(QStringLiteral(" TL"), Rol::metin, satir));
  }
  auto *sinir = new QCheckBox(QStringLiteral("Nakit sınırı açık"), satir);
  sinir->setObjectName(QStringLiteral("nakitSiniri"));
  sinir->setChecked(json::dogruMu(*ayar_, "nakitSiniri"));
  connect(sinir, &QCheckBox::toggled, this, [this](bool a) { ayarla(json::nesne("nakitSiniri", a)); });
  akis->addWidget(sinir);
  auto *kaydet = tia::kucukDugme(
      QStringLiteral("Kaydet"),
      [this] {
        ayarla(json::nesne("altUcret", tia::sayiGirdi(altUcret_->text()), "nakitPayi",
                           tia::sayiGirdi(nakitPayi_->text()), "nakitTavan",
                           tia::sayiGirdi(nakitTavan_->text())));
      },
      {}, satir);
  kaydet->setObjectName(QStringLiteral("nakitKaydet"));
  akis->addWidget(kaydet);
  c << satir;

  // the cash table
  auto *tablo = new QWidget;
  tablo->setObjectName(QStringLiteral("nakitTablosu"));
  auto *g = new QGridLayout(tablo);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(8);
  const int genislik[] = {20, 12, 12, 12, 16, 20};
  const char *basliklar[] = {"Kurye", "Elde nakit", "Hakediş tahmini", "Sınır", "Durum", "Teslim al"};
  for (int i = 0; i < 6; ++i) {
    g->setColumnStretch(i, genislik[i]);
    auto *b =
        iaEtiket(QString::fromUtf8(basliklar[i]), Rol::ikincil, tablo, QStringLiteral("font-weight:600;"));
    g->addWidget(b, 0, i, (i >= 1 && i <= 3) ? Qt::AlignRight : Qt::AlignLeft);
  }
  int r = 1;
  for (const Json &k : kuryeler()) {
    const QString tel = iaYazi(k, "tel");
    const Json &n = json::harita(json::uye(k, "nakit"));
    g->addWidget(iaCizgi(tablo), r++, 0, 1, 6);
    g->addWidget(iaEtiket(iaYazi(k, "ad"), Rol::metin, tablo), r, 0);
    g->addWidget(iaEtiket(iaTl(n, "eldeNakit"), Rol::metin, tablo), r, 1, Qt::AlignRight);
    const bool tahminYok = json::uye(n, "hakedisTahmini").is_null();
    g->addWidget(iaEtiket(tahminYok ? QStringLiteral("—") : iaTl(n, "hakedisTahmini"), Rol::metin, tablo), r,
                 2, Qt::AlignRight);
    g->addWidget(iaEtiket(iaTl(n, "sinir"), Rol::metin, tablo), r, 3, Qt::AlignRight);
    if (json::dogruMu(n, "kapali"))
      g->addWidget(ogeler::paletRozeti(QStringLiteral("Kapıda ilanlar kapalı"),
                                       teslim_bolge_renkleri::renk(R::kapaliZemin),
                                       teslim_bolge_renkleri::renk(R::kapaliYazi), tablo),
                   r, 4);
    else
      g->addWidget(iaRenkli(QStringLiteral("açık"), R::olumlu, tablo), r, 4);
    auto *al = new QWidget(tablo);
    auto *ad = new QHBoxLayout(al);
    ad->setContentsMargins(0, 0, 0, 0);
    if (QLineEdit *t = teslim_.value(tel)) {
      const Json s = teslim_ortak::sayi(json::uye(n, "eldeNakit"));
      t->setPlaceholderText(s.is_null() ? QStringLiteral("0") : teslim_ortak::yazi(s));
      yerlestir(ad, t);
    }
    auto *b = tia::kucukDugme(
        QStringLiteral("Aldım"), [this, tel] { nakitAl(tel); }, teslim_bolge_renkleri::renk(R::basariDugme),
        al);
    b->setObjectName(QStringLiteral("aldim_") + tel);
    ad->addWidget(b);
    ad->addStretch(1);
    g->addWidget(al, r, 5);
    aldim_.insert(tel, b);
    aldimGuncelle(tel);
    ++r;
  }
  c << tablo;

  // the cash movements
  QList<Json> hareketler;
  for (const Json &h : json::liste(json::uye(*ayar_, "nakitHareketleri")))
    if (h.is_object()) hareketler << h;
  if (!json::uye(*ayar_, "nakitHareketleri").is_null() && json::uye(*ayar_, "nakitHareketleri").is_array()) {
    auto *ac = new QPushButton((hareketlerAcik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) +
                               QStringLiteral("Nakit hareketleri (son 50)"));
    ac->setObjectName(QStringLiteral("hareketler"));
    ogeler::rol(ac, Rol::duz, QStringLiteral("text-align:left;font-weight:600;"));
    connect(ac, &QPushButton::clicked, this, [this] {
      hareketlerAcik_ = !hareketlerAcik_;
      ciz();
    });
    c << ac;
    if (hareketlerAcik_) {
      QHash<QString, QString> adlar;
      for (const Json &k : kuryeler()) adlar.insert(iaYazi(k, "tel"), iaYazi(k, "ad"));
      for (const Json &h : hareketler) {
        auto *s = new QWidget;
        s->setObjectName(QStringLiteral("hareket"));
        auto *ak = new ogeler::AkisDuzeni(s, 8);
        ak->addWidget(iaEtiket(tia::saat(iaSayi(h, "zaman")), Rol::ikincil, s));
        const QString tel = iaYazi(h, "tel");
        const QString ad = adlar.value(tel);
        ak->addWidget(iaEtiket(ad.isEmpty() ? tel : ad, Rol::metin, s));
        const bool kapida = json::metin(json::uye(h, "tur")) == u"nakit";
        const QString tutar = para::tlKisa(std::abs(iaSayi(h, "tutar")));
        ak->addWidget(iaRenkli((kapida ? QStringLiteral("kapıda aldı") : QStringLiteral("teslim etti")) +
                                   QLatin1Char(' ') + tutar,
                               kapida ? R::amber : R::olumlu, s));
        const QString notu = iaYazi(h, "notu");
        if (!notu.isEmpty()) ak->addWidget(iaEtiket(notu, Rol::ikincil, s));
        c << s;
      }
    }
  }
  return tia::bolum(QStringLiteral("Alt ücret ve nakit sınırı"), c, this);
}

QWidget *TeslimKuryeFirmasiIlanAyarlari::referansBolumu() {
  const Json &rf = *referans_;
  QList<QWidget *> c;
  auto *no = new QLabel(
      QStringLiteral("Referans no'nuz: <b>") + iaYazi(rf, "referansNo").toHtmlEscaped() +
      QStringLiteral("</b>. Yeni bir işletme kayıt olurken ya da Ayarlar › Bakiye ve ödemeler'de "
                     "bu numarayı girerse, 1 yıl boyunca o işletmenin aylık kullanım bedelinin %") +
      iaYazi(rf, "oran").toHtmlEscaped() + QStringLiteral("'i size bonus olarak yazılır."));
  no->setObjectName(QStringLiteral("referansNo"));
  no->setTextFormat(Qt::RichText);
  no->setWordWrap(true);
  ogeler::rol(no, Rol::metin);
  c << no;
  auto *uyari = iaEtiket(iaYazi(rf, "uyari"), Rol::uyariKutusu, nullptr,
                         QStringLiteral("padding:8px 12px;border-radius:6px;"));
  uyari->setWordWrap(true);
  c << uyari;
  auto *satir = new QWidget;
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  auto *ibana = new QRadioButton(QStringLiteral("IBAN'a öde"), satir);
  ibana->setObjectName(QStringLiteral("bonusIbana"));
  auto *kapali = new QRadioButton(QStringLiteral("Bonusu kapat"), satir);
  kapali->setObjectName(QStringLiteral("bonusKapali"));
  ibana->setChecked(bonusModu_ == QStringLiteral("ibana"));
  kapali->setChecked(bonusModu_ == QStringLiteral("kapali"));
  connect(ibana, &QRadioButton::clicked, this, [this] { bonusSec(QStringLiteral("ibana")); });
  connect(kapali, &QRadioButton::clicked, this, [this] { bonusSec(QStringLiteral("kapali")); });
  akis->addWidget(ibana);
  akis->addWidget(kapali);
  yerlestir(akis, iban_);
  auto *ode = tia::kucukDugme(
      QStringLiteral("IBAN'a öde"),
      [this] {
        ayarla(json::nesne("bonusModu", "ibana", "iban", json::ss(iban_->text())),
               QStringLiteral("IBAN kaydedildi; bonuslar bu hesaba ödenir."));
      },
      {}, satir);
  ode->setObjectName(QStringLiteral("ibanaOde"));
  akis->addWidget(ode);
  if (json::uye(rf, "bonusModu").is_null()) {
    auto *s =
        iaRenkli(QStringLiteral("Seçim yapılmadı: bonus yazılır, ödeme için IBAN gerekir."), R::amber, satir);
    s->setObjectName(QStringLiteral("secimYok"));
    akis->addWidget(s);
  }
  c << satir;
  auto *toplam = new QLabel(QStringLiteral("Bekleyen: <b>") + iaTl(rf, "bekleyen").toHtmlEscaped() +
                            QStringLiteral("</b> · Ödenen: <b>") + iaTl(rf, "odenen").toHtmlEscaped() +
                            QStringLiteral("</b>"));
  toplam->setObjectName(QStringLiteral("bonusToplami"));
  toplam->setTextFormat(Qt::RichText);
  ogeler::rol(toplam, Rol::metin);
  c << toplam;
  for (const Json &f : json::liste(json::uye(rf, "firmalar"))) {
    if (!f.is_object()) continue;
    const QString ad = iaYazi(f, "ad");
    QString s = (ad.isEmpty() ? iaYazi(f, "kod") : ad) + QStringLiteral(" · ") +
                tarih_yazisi::gun(iaYazi(f, "baslangic")) + QStringLiteral(" – ") +
                tarih_yazisi::gun(iaYazi(f, "bitis"));
    if (!json::dogruMu(f, "aktif")) s += QStringLiteral(" (bitti)");
    auto *l = iaEtiket(s, Rol::metin, nullptr);
    l->setObjectName(QStringLiteral("referansFirma"));
    c << l;
  }
  for (const Json &b : json::liste(json::uye(rf, "bonuslar"))) {
    if (!b.is_object()) continue;
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("bonus"));
    auto *ak = new ogeler::AkisDuzeni(s, 8);
    ak->addWidget(iaEtiket(tarih_yazisi::gun(iaYazi(b, "ay")), Rol::metin, s));
    const QString ad = iaYazi(b, "ad");
    ak->addWidget(iaEtiket(ad.isEmpty() ? iaYazi(b, "firma") : ad, Rol::metin, s));
    ak->addWidget(iaEtiket(QStringLiteral("bedel ") + iaTl(b, "bedel"), Rol::ikincil, s));
    ak->addWidget(iaEtiket(iaTl(b, "tutar"), Rol::metin, s, QStringLiteral("font-weight:700;")));
    if (json::metin(json::uye(b, "durum")) == u"odendi") {
      QString d = QStringLiteral("ödendi");
      if (!json::uye(b, "odeme").is_null()) d += QLatin1Char(' ') + tia::saat(iaSayi(b, "odeme"));
      ak->addWidget(iaRenkli(d, R::olumlu, s));
    } else {
      ak->addWidget(iaRenkli(QStringLiteral("bekliyor"), R::amber, s));
    }
    c << s;
  }
  return tia::bolum(QStringLiteral("Referans bonusu"), c, this);
}
