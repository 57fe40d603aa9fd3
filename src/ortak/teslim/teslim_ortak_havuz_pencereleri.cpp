// The dialogs of the shared pools screen: founding with the rules form, the
// pool card with members, invitations and the package section, and the
// founder's edit dialog.
#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_havuz_haritasi.h"
#include "ortak/teslim/teslim_isletme_no.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "ortak/teslim/teslim_ortak_havuz_ekleri.h"
#include "ortak/teslim/teslim_sinir_istekleri.h"
#include "zemvar/paketler.h"

using namespace teslim_ortak_havuz;
using ogeler::Rol;

namespace {

using Etiketler = std::vector<std::pair<QString, QString>>;

// A member's business number beside its name: a small grey caption.
QLabel *isletmeNo(const QString &firma, QWidget *ust) {
  auto *no = new TeslimIsletmeNo(firma, QString(), ust);
  ogeler::rol(no, Rol::ikincil, QStringLiteral("font-size:12px;"));
  return no;
}

// The first of each pair is the key kept in the record and sent on saving, the second the text on
// screen. Changing a key here breaks the match with stored values; a label can change freely.
const Etiketler &gorunurlukAdlari() {
  static const Etiketler l{{QStringLiteral("acik"), QStringLiteral("Herkese açık")},
                           {QStringLiteral("davet"), QStringLiteral("Yalnız davetle")}};
  return l;
}
const Etiketler &paketAdlari() {
  static const Etiketler l{
      {QStringLiteral("mecburi"), QStringLiteral("Bütün paketler mecburi havuza girer")},
      {QStringLiteral("secmeli"), QStringLiteral("İşletme seçtiği paketleri havuza atar")},
      {QStringLiteral("serbest"), QStringLiteral("Her işletme kendi seçer")}};
  return l;
}
const Etiketler &gorunumAdlari() {
  static const Etiketler l{{QStringLiteral("tam"), QStringLiteral("Tam görünüm")},
                           {QStringLiteral("yari"), QStringLiteral("Yarı görünüm")},
                           {QStringLiteral("sinirli"), QStringLiteral("Sınırlı görünüm")}};
  return l;
}
QString adOf(const Etiketler &l, const QString &k) {
  for (const auto &[a, e] : l)
    if (a == k) return e;
  return {};
}

// A title in medium weight and one radio per label; a tap runs `sec` with
// its key (the caller draws again with the new key).
QWidget *secim(const QString &baslik, const Etiketler &etiketler, const QString &secili,
               std::function<void(QString)> sec, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(4);
  d->addWidget(yazi(baslik, w, Rol::metin, 13, true));
  auto *grup = new QButtonGroup(w);
  for (const auto &[anahtar, etiket] : etiketler) {
    auto *r = new QRadioButton(etiket, w);
    r->setObjectName(QStringLiteral("secim_") + anahtar);
    r->setChecked(anahtar == secili);
    grup->addButton(r);
    // setChecked does not emit clicked, so drawing the form does not run sec. A tap on the radio
    // already chosen does emit it and runs sec again with the same key.
    QObject::connect(r, &QRadioButton::clicked, w, [sec, a = anahtar] { sec(a); });
    d->addWidget(r);
  }
  return w;
}

QFrame *cizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, Rol::kart, QStringLiteral("max-height:1px;border-width:1px 0 0 0;"));
  // Without this kutu would align the line to the left at its own small width.
  c->setProperty("genis", true);
  return c;
}

// Gives paketSecimi one value to compare two records by. Anything that is not an object counts as
// {}, so null and an empty object give the same result: null with {"a":1} becomes [{},{"a":1}].
Json jsonAnahtar(const Json &a, const Json &b) {
  Json l = Json::array();
  l.push_back(a.is_object() ? a : Json::object());
  l.push_back(b.is_object() ? b : Json::object());
  return l;
}

}  // namespace

// ---------------------------------------------------------------- founding

void TeslimFirmaOrtakHavuzu::kurAc() {
  guncelle([&] { hata_.clear(); });
  // Each opening starts from a fresh draft. It is set before the window opens because kurIcerigi
  // draws nothing without one.
  kurSart_ = std::make_shared<Sart>();
  pencereAc(QStringLiteral("kur"), QStringLiteral("Yeni havuz"),
            [this](OrtakHavuzPenceresi *p, QVBoxLayout *d) { kurIcerigi(p, d); });
}

void TeslimFirmaOrtakHavuzu::kurIcerigi(OrtakHavuzPenceresi *p, QVBoxLayout *d) {
  if (!kurSart_) return;
  QWidget *g = p->govde();
  if (!hata_.isEmpty()) d->addWidget(teslim_ortak::hataKutusu(hata_, g));
  auto *kur = new QPushButton(QStringLiteral("Havuzu kur"));
  kur->setObjectName(QStringLiteral("havuzuKur"));
  ogeler::rol(kur, Rol::birincil);
  // A redraw makes a new button, so its state has to come from kuruluyor_; disabling the old
  // button in the handler only covers the time until then.
  kur->setEnabled(!kuruluyor_);
  // The handler holds this draft itself, so a later kurAc that puts a new one in kurSart_ does not
  // change what this button sends.
  auto sart = kurSart_;
  connect(kur, &QPushButton::clicked, this, [this, sart, kur] {
    if (kuruluyor_) return;
    kur->setEnabled(false);
    // this-> is needed: the local button kur hides the method of the same name.
    bilesenler::arkada(this->kur(sart), this);
  });
  d->addWidget(
      baslikliKutu(QStringLiteral("Şartlar"), {sartFormu(kurSart_, nullptr), cizgi(nullptr), kur}, g));
  // Draws a section that can be used only after founding: faded to 40 percent and deaf to the
  // mouse. The working counterparts are drawn by duzenIcerigi once the pool exists.
  const auto soluk = [&](const QString &baslik, const QString &not_) {
    std::vector<QWidget *> l;
    if (!not_.isEmpty()) l.push_back(yazi(not_, nullptr, Rol::ikincil, 12));
    auto *k = baslikliKutu(baslik, l, g);
    auto *e = new QGraphicsOpacityEffect(k);
    e->setOpacity(0.4);
    k->setGraphicsEffect(e);
    k->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->addWidget(k);
  };
  // Missing data counts as not "nakliye", so the section is shown until a profile says otherwise.
  // kartIcerigi and duzenIcerigi apply the same test.
  if (!veri_ || veri_->profil.value_or(QString()) != QLatin1String("nakliye"))
    soluk(QStringLiteral("Havuz ayarları"), {});
  soluk(QStringLiteral("Üyeler ve davet"), {});
  soluk(QStringLiteral("Bölgeler ve sınırlar"), QStringLiteral("Havuz kurulunca"));
}

// "Havuzu kur" stays off from the press until the call has ended, so that a
// double click cannot found two pools.
QCoro::Task<> TeslimFirmaOrtakHavuzu::kur(std::shared_ptr<Sart> sart) {
  // The screen can be destroyed while a call is under way, so after each wait ben is tested before
  // a member is touched. sart is a by-value parameter, which keeps the draft alive in the
  // coroutine's frame.
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  kuruluyor_ = true;
  guncelle([&] { hata_.clear(); });
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  a["ad"] = json::ss(sart->ad);
  a["gorunurluk"] = json::ss(sart->gorunurluk);
  a["k"] = sart->kurallar();
  Json c;
  try {
    c = co_await ortak_havuz::kur(a);
  } catch (...) {
    // The text is taken inside the handler, where current_exception still refers to the failure.
    // This path does not close the window or drop the draft, so the user can correct it and press
    // again.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    kuruluyor_ = false;
    guncelle([&] { hata_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m; });
    co_return;
  }
  if (!ben) co_return;
  // The edit dialog finds its pool through uyelikler(), so the reload has to finish first;
  // otherwise duzenPenceresi would have no name for the title and duzenIcerigi would draw nothing.
  co_await yukle();
  if (!ben) co_return;
  kuruluyor_ = false;
  pencereKapat(QStringLiteral("kur"));
  mesaj_ = QStringLiteral("Havuz kuruldu.");
  duzenKod_ = teslim_ortak::yazi(c);
  // The same draft goes on into the edit dialog, so the form there shows what was just typed and
  // not a rebuilt copy.
  duzenSart_ = sart;
  duzenPenceresi();
  guncelle();
}

// The form serves both founding and editing: its inputs write straight into s, which the caller
// later sends. Radios and chips also redraw through degis, as a choice can change what is shown.
// The text fields write without a redraw, since rebuilding the form would take the cursor away in
// mid-typing.
QWidget *TeslimFirmaOrtakHavuzu::sartFormu(std::shared_ptr<Sart> s, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("sartFormu"));
  w->setProperty("genis", true);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(12);
  const auto degis = [this](std::function<void()> f) { guncelle(f); };

  d->addWidget(yazi(QStringLiteral("Havuz adı"), w, Rol::metin, 13, true));
  auto *ad = new QLineEdit(s->ad, w);
  ad->setObjectName(QStringLiteral("havuzAdi"));
  ad->setMaxLength(60);
  connect(ad, &QLineEdit::textEdited, w, [s](const QString &t) { s->ad = t; });
  d->addWidget(ad);

  d->addWidget(secim(
      QStringLiteral("Görünürlük"), gorunurlukAdlari(), s->gorunurluk,
      [s, degis](QString k) { degis([&] { s->gorunurluk = k; }); }, w));

  const QString kat = benimKategori();
  auto *katSatiri = new QWidget(w);
  auto *ks = new QHBoxLayout(katSatiri);
  ks->setContentsMargins(0, 0, 0, 0);
  if (auto *e = kategoriEtiketi(kat, katSatiri)) ks->addWidget(e);
  ks->addWidget(yazi(QStringLiteral("Havuzun kategorisi işinizden gelir; yalnız ") +
                         kategoriAdi(kat).toLower() + QStringLiteral(" işletmeleri girebilir."),
                     katSatiri, Rol::ikincil, 12),
                1);
  d->addWidget(katSatiri);

  d->addWidget(yazi(QStringLiteral("Kimler girebilir"), w, Rol::metin, 13, true));
  auto *grup = new QButtonGroup(w);
  auto *her = new QRadioButton(QStringLiteral("Her türden işletme"), w);
  her->setObjectName(QStringLiteral("herTur"));
  auto *yalniz = new QRadioButton(QStringLiteral("Yalnız seçili türler"), w);
  yalniz->setObjectName(QStringLiteral("yalnizTur"));
  grup->addButton(her);
  grup->addButton(yalniz);
  // turler has two separate empty states: no value means every type may join, while an empty list
  // means only chosen types, with none chosen yet. The radios follow has_value, not the length.
  her->setChecked(!s->turler);
  yalniz->setChecked(s->turler.has_value());
  connect(her, &QRadioButton::clicked, w, [s, degis] { degis([&] { s->turler.reset(); }); });
  const QString profil = veri_ ? veri_->profil.value_or(QString()) : QString();
  connect(yalniz, &QRadioButton::clicked, w, [s, degis, profil] {
    degis([&] {
      // The first switch starts the list with the business's own profile, or empty when that is
      // unknown. A list that exists is kept, so tapping the radio again does not lose the chosen
      // types.
      if (!s->turler) s->turler = profil.isEmpty() ? QStringList() : QStringList{profil};
    });
  });
  d->addWidget(her);
  d->addWidget(yalniz);
  if (s->turler) {
    auto *cipler = new QWidget(w);
    cipler->setObjectName(QStringLiteral("turCipleri"));
    cipler->setContentsMargins(24, 0, 0, 0);
    auto *cd = new ogeler::AkisDuzeni(cipler, 6);
    for (const ortak_havuz::IsProfili &e : katalog_) {
      const QString p = e.profil;
      if (profilKategorisi(p) != kat) continue;
      const bool secili = s->turler->contains(p);
      auto *c = teslim_ortak::cipDugme(
          e.ad,
          [s, degis, p] {
            // Toggles the type in the shared record: from [a, b] a tap on a leaves [b], and the
            // next tap gives [b, a]. The list is asked at the time of the tap, as secili is only
            // the state at drawing.
            degis([&] {
              if (s->turler->contains(p))
                s->turler->removeAll(p);
              else
                s->turler->append(p);
            });
          },
          secili, std::nullopt, cipler);
      c->setObjectName(QStringLiteral("tur_") + p);
      cd->addWidget(c);
    }
    d->addWidget(cipler);
  }

  d->addWidget(secim(
      QStringLiteral("Paketler"), paketAdlari(), s->paket,
      [s, degis](QString k) { degis([&] { s->paket = k; }); }, w));

  d->addWidget(yazi(QStringLiteral("Sınırlar"), w, Rol::metin, 13, true));
  auto *sinir = new QWidget(w);
  auto *sd = new QHBoxLayout(sinir);
  sd->setContentsMargins(0, 0, 0, 0);
  // Makes one limit field. hedef has to point into *s, because that is the record the handler
  // holds on to. The text goes into it as typed, and ipucu shows only while the field is empty.
  const auto alan = [&](const QString &ad, QString *hedef, const QString &ipucu) {
    auto *a = new QLineEdit(*hedef, sinir);
    a->setObjectName(ad);
    a->setFixedWidth(80);
    a->setPlaceholderText(ipucu);
    connect(a, &QLineEdit::textEdited, sinir, [s, hedef](const QString &t) {
      (void)s;  // keeps the record alive with the field
      *hedef = t;
    });
    return a;
  };
  sd->addWidget(yazi(QStringLiteral("En çok"), sinir));
  sd->addWidget(
      alan(QStringLiteral("firmaSiniri"), &s->firmaSiniri, veri_ ? veri_->firmaSiniriIpucu : QString()));
  sd->addWidget(yazi(QStringLiteral("işletme,"), sinir));
  sd->addWidget(
      alan(QStringLiteral("kuryeSiniri"), &s->kuryeSiniri, veri_ ? veri_->kuryeSiniriIpucu : QString()));
  sd->addWidget(yazi(QStringLiteral("kurye"), sinir));
  sd->addStretch(1);
  d->addWidget(sinir);
  return w;
}

// ---------------------------------------------------------------- the card

void TeslimFirmaOrtakHavuzu::kartAc(const ortak_havuz::Uyelik &uyelik) {
  // Only the code is kept, and kartIcerigi looks the membership up again on each redraw, so the
  // card follows reloaded data. The title is fixed at opening.
  kartKod_ = uyelik.havuz;
  pencereAc(QStringLiteral("disli"), QStringLiteral("⚙ ") + uyelik.ad,
            [this](OrtakHavuzPenceresi *p, QVBoxLayout *d) { kartIcerigi(p, d); });
}

void TeslimFirmaOrtakHavuzu::kartIcerigi(OrtakHavuzPenceresi *p, QVBoxLayout *d) {
  std::optional<ortak_havuz::Uyelik> m;
  for (const ortak_havuz::Uyelik &u : uyelikler())
    if (u.havuz == kartKod_ && u.durum == QLatin1String("uye")) {
      m = u;
      break;
    }
  // The membership can be gone or no longer "uye" by the time of a redraw; the body then stays
  // empty.
  if (!m) return;
  const bool sahip = m->sahip;
  const QString h = m->havuz;
  std::vector<QWidget *> l;
  if (!hata_.isEmpty()) {
    auto *hk = teslim_ortak::hataKutusu(hata_);
    hk->setProperty("genis", true);
    l.push_back(hk);
  }
  auto *bas = new QWidget;
  auto *ba = new ogeler::AkisDuzeni(bas, 8);
  ba->addWidget(yazi(m->ad, bas, Rol::metin, 14, true));
  ba->addWidget(etiket(adOf(gorunurlukAdlari(), m->gorunurluk), Rol::morKutusu, bas));
  // The tag matters only when there is a choice: with one entry in uyelikler() it is left out,
  // with two it appears.
  if (m->ana && uyelikler().size() >= 2)
    ba->addWidget(etiket(QStringLiteral("Ana havuz"), Rol::basariKutusu, bas));
  if (m->tek) ba->addWidget(etiket(QStringLiteral("Tek taraflı"), Rol::bilgiKutusu, bas));
  if (!sahip) {
    const QString &k = m->kuranAd;
    ba->addWidget(
        yazi(QStringLiteral("Kuran: ") + (k.isEmpty() ? QStringLiteral("işletme") : k), bas, Rol::ikincil));
  } else {
    const ortak_havuz::Uyelik uy = *m;
    if (sinirIstekSayisi_ > 0) {
      auto *t = kucukDugme(
          QString::number(sinirIstekSayisi_) + QStringLiteral(" sınır isteği"), [this, uy] { duzenleAc(uy); },
          bas);
      // The second call to rol gives the button the same style text as etiket, so it sits in the
      // row as a tag that can be pressed.
      ogeler::rol(t, Rol::uyariKutusu, QStringLiteral("font-size:12px;padding:1px 7px;border-radius:8px;"));
      ba->addWidget(t);
    }
    ba->addWidget(kucukDugme(
        QStringLiteral("Havuzu düzenle"), [this, uy] { duzenleAc(uy); }, bas, true));
  }
  l.push_back(bas);
  l.push_back(yazi(kuralYazisi(m->kural), nullptr, Rol::morKutusu, 12));
  if (sahip) {
    l.push_back(uyeListesi(*m, nullptr));
    l.push_back(davetBolumu(p, *m, nullptr));
  }
  if (!veri_ || veri_->profil.value_or(QString()) != QLatin1String("nakliye")) {
    auto *panel = new QFrame;
    panel->setProperty("genis", true);
    ogeler::rol(panel, Rol::zemin, QStringLiteral("border-radius:8px;"));
    auto *pd = new QVBoxLayout(panel);
    pd->setSpacing(8);
    pd->addWidget(yazi(QStringLiteral("Havuz ayarları"), panel, Rol::metin, 13, true));
    pd->addWidget(paketSecimi(p, *m, panel));
    if (!sahip) {
      QString g = m->gorunumum;
      // A membership without a stored view shows as "sinirli". This only sets the checked radio;
      // nothing is sent until the user taps one.
      if (g.isEmpty()) g = QStringLiteral("sinirli");
      pd->addWidget(secim(
          QStringLiteral("Paketlerimin görünümü"), gorunumAdlari(), g,
          [this, h](QString k) {
            Json a = Json::object();
            a["h"] = json::ss(h);
            a["gorunum"] = json::ss(k);
            calistirBaslat(ortak_havuz::gorunumKaydet, a, QStringLiteral("Kaydedildi."));
          },
          panel));
    }
    l.push_back(panel);
  }
  // The founder gets no leave button; a founder ends the pool from the edit dialog with "Havuzu
  // sil".
  if (!sahip)
    l.push_back(kucukDugme(
        QStringLiteral("Havuzdan ayrıl"),
        [this, h] {
          Json a = Json::object();
          a["h"] = json::ss(h);
          calistirBaslat(ortak_havuz::ayril, a, QStringLiteral("Havuzdan ayrıldınız."));
        },
        nullptr, false, true));
  auto *k = kutu(l, p->govde());
  d->addWidget(k);
}

QWidget *TeslimFirmaOrtakHavuzu::uyeListesi(const ortak_havuz::Uyelik &uyelik, QWidget *ust) {
  const QString h = uyelik.havuz;
  std::vector<QWidget *> satirlar;
  for (const ortak_havuz::HavuzUyesi &u : uyelik.uyeler) {
    const QString firma = u.firma;
    if (firma == kod_) continue;
    auto *satir = new QWidget;
    satir->setObjectName(QStringLiteral("uye_") + firma);
    auto *sd = new QVBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(2);
    auto *ust1 = new QWidget(satir);
    auto *a = new ogeler::AkisDuzeni(ust1, 8);
    const QString &ad = u.ad;
    a->addWidget(yazi(ad.isEmpty() ? QStringLiteral("İşletme") : ad, ust1, Rol::metin, 13, true));
    a->addWidget(yazi(QStringLiteral("No: "), ust1, Rol::ikincil, 12));
    a->addWidget(isletmeNo(firma, ust1));
    const bool kuran = u.kuran;
    if (kuran) a->addWidget(etiket(QStringLiteral("Kuran"), Rol::zemin, ust1));
    a->addWidget(yazi(u.kurye + QStringLiteral(" kurye"), ust1, Rol::ikincil, 12));
    if (u.tek) a->addWidget(etiket(QStringLiteral("Tek taraflı"), Rol::bilgiKutusu, ust1));
    if (!kuran)
      a->addWidget(kucukDugme(
          QStringLiteral("Çıkar"),
          [this, h, firma] {
            Json arg = Json::object();
            arg["h"] = json::ss(h);
            arg["firma"] = json::ss(firma);
            calistirBaslat(ortak_havuz::cikar, arg, QStringLiteral("İşletme havuzdan çıkarıldı."));
          },
          ust1, false, true));
    sd->addWidget(ust1);
    // The founder's summary comes from veri_, the others' from their member record. The expression
    // makes a temporary, which the const reference keeps alive to the end of the loop body.
    const std::optional<ortak_havuz::IstekOzeti> &ayar =
        kuran ? (veri_ ? veri_->ayarOzeti : std::nullopt) : u.ayar;
    auto *oz = yazi(ayarOzeti(ayar), satir, Rol::markaMetni, 12);
    oz->setObjectName(QStringLiteral("ayarOzeti"));
    sd->addWidget(oz);
    satirlar.push_back(satir);
  }
  auto *l = liste(satirlar, ust, true);
  l->setObjectName(QStringLiteral("uyeListesi"));
  return l;
}

// The parameters are taken by value, since a reference could dangle once the coroutine is
// suspended. The field is held weakly because the dialog may close during the call: its text is
// read before the wait, and the clearing afterwards has to test the field again.
QCoro::Task<> TeslimFirmaOrtakHavuzu::davetEt(QString havuz, QPointer<QLineEdit> alan) {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  Json a = Json::object();
  a["h"] = json::ss(havuz);
  a["numara"] = json::ss(alan ? alan->text().trimmed() : QString());
  co_await calistir(ortak_havuz::davetEt, a, QStringLiteral("Davet gönderildi."));
  if (!ben) co_return;
  if (alan) alan->clear();
  guncelle();
}

QWidget *TeslimFirmaOrtakHavuzu::davetBolumu(OrtakHavuzPenceresi *p, const ortak_havuz::Uyelik &uyelik,
                                             QWidget *ust) {
  const QString h = uyelik.havuz;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("davetBolumu"));
  w->setProperty("genis", true);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  auto *satir = new QHBoxLayout;
  // the field lives on over redraws, as its typed text must
  auto *alan = static_cast<QLineEdit *>(p->kalici(QStringLiteral("davetAlani"), [](QWidget *u) {
    auto *a = new QLineEdit(u);
    a->setObjectName(QStringLiteral("davetAlani"));
    a->setPlaceholderText(QStringLiteral("Firma No"));
    return a;
  }));
  alan->disconnect(this);
  satir->addWidget(alan, 1);
  auto *davet = new QPushButton(QStringLiteral("Davet et"), w);
  davet->setObjectName(QStringLiteral("davetEt"));
  ogeler::rol(davet, Rol::birincil);
  // The button is new on each redraw while the field may still hold text, so its first state is
  // read from there. Blanks alone do not enable it.
  davet->setEnabled(!alan->text().trimmed().isEmpty());
  // The button is the context of the connection, so when a redraw deletes it the connection goes
  // too and the surviving field does not call a dead button.
  connect(alan, &QLineEdit::textChanged, davet,
          [davet](const QString &t) { davet->setEnabled(!t.trimmed().isEmpty()); });
  connect(davet, &QPushButton::clicked, this, [this, h, alan] {
    if (alan->text().trimmed().isEmpty()) return;
    bilesenler::arkada(davetEt(h, QPointer<QLineEdit>(alan)), this);
  });
  satir->addWidget(davet);
  d->addLayout(satir);
  std::vector<QWidget *> satirlar;
  for (const ortak_havuz::HavuzBekleyeni &b : uyelik.bekleyenler) {
    const QString firma = b.firma;
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("bekleyen_") + firma);
    auto *sd = new QHBoxLayout(s);
    sd->setContentsMargins(0, 0, 0, 0);
    auto *sol = new QWidget(s);
    auto *a = new ogeler::AkisDuzeni(sol, 8);
    const QString &ad = b.ad;
    a->addWidget(yazi(ad.isEmpty() ? QStringLiteral("İşletme") : ad, sol, Rol::metin, 13, true));
    a->addWidget(yazi(QStringLiteral("No: "), sol, Rol::ikincil, 12));
    a->addWidget(isletmeNo(firma, sol));
    sd->addWidget(sol, 1);
    // A waiting entry is either a request to join, which the founder decides on, or, for any other
    // durum, an invitation that can be taken back.
    if (b.durum == QLatin1String("istek")) {
      a->addWidget(etiket(QStringLiteral("Katılmak istiyor"), Rol::bilgiKutusu, sol));
      const auto karar = [this, h, firma](bool onay) {
        Json arg = Json::object();
        arg["h"] = json::ss(h);
        arg["firma"] = json::ss(firma);
        arg["onay"] = onay;
        calistirBaslat(ortak_havuz::istekKarari, arg,
                       onay ? QStringLiteral("İşletme havuza alındı.") : QStringLiteral("İstek reddedildi."));
      };
      sd->addWidget(new OnayDugmesi(kucukDugme(
                                        QStringLiteral("Kabul et"), [karar] { karar(true); }, nullptr, true),
                                    s));
      sd->addWidget(
          new OnayDugmesi(kucukDugme(
                              QStringLiteral("Reddet"), [karar] { karar(false); }, nullptr, false, true),
                          s));
    } else {
      a->addWidget(etiket(QStringLiteral("Davet gönderildi"), Rol::zemin, sol));
      sd->addWidget(kucukDugme(
          QStringLiteral("Geri al"),
          [this, h, firma] {
            Json arg = Json::object();
            arg["h"] = json::ss(h);
            arg["firma"] = json::ss(firma);
            // Taking back an invitation uses the same call as removing a member in uyeListesi;
            // only the message differs.
            calistirBaslat(ortak_havuz::cikar, arg, QStringLiteral("Davet geri alındı."));
          },
          s));
    }
    satirlar.push_back(s);
  }
  // liste would draw an empty frame for no rows, so it is left out altogether.
  if (!satirlar.empty()) d->addWidget(liste(satirlar, w));
  return w;
}

QWidget *TeslimFirmaOrtakHavuzu::paketSecimi(OrtakHavuzPenceresi *p, const ortak_havuz::Uyelik &uyelik,
                                             QWidget *ust) {
  const std::optional<Json> &kurallar = uyelik.kurallar;
  QString paket = uyelik.kural.paket.value_or(QString());
  // A pool without a package rule is treated as "serbest", the same default as in duzenleAc.
  if (paket.isEmpty()) paket = QStringLiteral("serbest");
  if (paket != QLatin1String("serbest")) {
    auto *e = yazi(adOf(paketAdlari(), paket), ust, Rol::orta);
    e->setObjectName(QStringLiteral("paketKurali"));
    return e;
  }
  const Json &ayar = veri_ ? veri_->ayar : Json();
  const std::optional<Json> istek = ayar.is_object() ? std::optional<Json>(ayar) : std::nullopt;
  // The key carries the contents of the request and the rules. While both are the same a redraw
  // gets the same editor back, with unsaved input in it; when reloaded data differs the key does
  // too, and a new editor is built from the new values.
  const QString anahtar = QStringLiteral("istek:") +
                          QString::fromStdString(jsonAnahtar(ayar, kurallar ? *kurallar : Json()).dump());
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  const QString kod = kod_;
  QWidget *e = p->kalici(anahtar, [&](QWidget *u) {
    auto *ed = new teslim_ortak_havuz::detail::HavuzIstegiDuzenle(
        kod, istek, kurallar,
        [ben] {
          if (ben) bilesenler::arkada(ben->yukle(), ben);
        },
        u);
    ed->setObjectName(QStringLiteral("havuzIstegi"));
    return ed;
  });
  // A kept editor still has the parent it was given before, so it is moved to the new panel. With
  // no ust, the box it is added to takes it over.
  if (ust) e->setParent(ust);
  return e;
}

// ---------------------------------------------------------------- edit dialog

std::optional<ortak_havuz::Uyelik> TeslimFirmaOrtakHavuzu::kurulanUyelik(const QString &havuz) const {
  for (const ortak_havuz::Uyelik &u : uyelikler())
    if (u.havuz == havuz && u.sahip) return u;
  return std::nullopt;
}

void TeslimFirmaOrtakHavuzu::duzenleAc(const ortak_havuz::Uyelik &uyelik) {
  auto s = std::make_shared<Sart>();
  // An empty list in the stored rule means every type may join, which the form expresses as no
  // value. Copying the empty list would select "Yalnız seçili türler" with no chip chosen.
  if (!uyelik.kural.turler.isEmpty()) s->turler = uyelik.kural.turler;
  duzenKod_ = uyelik.havuz;
  s->ad = uyelik.ad;
  s->gorunurluk = uyelik.gorunurluk;
  if (s->gorunurluk.isEmpty()) s->gorunurluk = QStringLiteral("acik");
  s->paket = uyelik.kural.paket.value_or(QString());
  if (s->paket.isEmpty()) s->paket = QStringLiteral("serbest");
  // Without "sinirlar" the fields start from the pool's limits, so that
  // saving a new name keeps them.
  s->firmaSiniri = uyelik.formFirmaSiniri;
  s->kuryeSiniri = uyelik.formKuryeSiniri;
  // The draft is apart from the membership, so redraws and reloads do not undo what the user
  // typed. It has to be set before the window opens, as duzenIcerigi needs it.
  duzenSart_ = s;
  duzenPenceresi();
}

void TeslimFirmaOrtakHavuzu::duzenPenceresi() {
  const std::optional<ortak_havuz::Uyelik> m = kurulanUyelik(duzenKod_);
  pencereAc(QStringLiteral("duzen"), QStringLiteral("Havuzu düzenle · ") + (m ? m->ad : QString()),
            [this](OrtakHavuzPenceresi *p, QVBoxLayout *d) { duzenIcerigi(p, d); });
}

// Saves in two steps, first name and visibility, then the rules. The second call goes out only
// when the first returned true, and the window closes only after both. If the rules call returns
// false, the name and visibility have already been sent and the window stays open for another try.
QCoro::Task<> TeslimFirmaOrtakHavuzu::kaydet() {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  auto s = duzenSart_;
  if (!s) co_return;
  Json a = Json::object();
  a["h"] = json::ss(duzenKod_);
  a["ad"] = json::ss(s->ad);
  a["gorunurluk"] = json::ss(s->gorunurluk);
  const QString mesaj = QStringLiteral("Kaydedildi.");
  const bool ilk = co_await calistir(ortak_havuz::ayarla, a, mesaj);
  if (!ilk || !ben) co_return;
  Json b = Json::object();
  b["h"] = json::ss(duzenKod_);
  b["k"] = s->kurallar();
  const bool ikinci = co_await calistir(ortak_havuz::kurallariYaz, b, mesaj);
  if (!ikinci || !ben) co_return;
  pencereKapat(QStringLiteral("duzen"));
}

void TeslimFirmaOrtakHavuzu::duzenIcerigi(OrtakHavuzPenceresi *p, QVBoxLayout *d) {
  const std::optional<ortak_havuz::Uyelik> m = kurulanUyelik(duzenKod_);
  if (!duzenSart_ || !m) return;
  QWidget *g = p->govde();
  const QString h = duzenKod_;
  if (!hata_.isEmpty()) d->addWidget(teslim_ortak::hataKutusu(hata_, g));
  auto *satir = new QWidget;
  // The row has to be full width for the stretch below to push the delete button to the right
  // edge.
  satir->setProperty("genis", true);
  auto *sd = new QHBoxLayout(satir);
  sd->setContentsMargins(0, 0, 0, 0);
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), satir);
  kaydet->setObjectName(QStringLiteral("havuzKaydet"));
  ogeler::rol(kaydet, Rol::birincil);
  connect(kaydet, &QPushButton::clicked, this, [this] { bilesenler::arkada(this->kaydet(), this); });
  sd->addWidget(kaydet);
  sd->addStretch(1);
  // Deleting takes two presses. The first only sets silOnayi_, and the redraw puts "Evet, sil" and
  // "Vazgeç" in the button's place; the flag is a member because local state would be lost with
  // the old widgets.
  if (!silOnayi_) {
    sd->addWidget(kucukDugme(
        QStringLiteral("Havuzu sil"), [this] { guncelle([&] { silOnayi_ = true; }); }, satir, false, true));
  } else {
    auto *evet = kucukDugme(
        QStringLiteral("Evet, sil"),
        [this, h] {
          Json a = Json::object();
          a["h"] = json::ss(h);
          calistirBaslat(ortak_havuz::sil, a, QStringLiteral("Havuz silindi."));
        },
        satir);
    // kucukDugme can only give Rol::tehlikeCizgi, so the confirming button is restyled with
    // Rol::tehlike and the same size text.
    ogeler::rol(evet, Rol::tehlike, QStringLiteral("font-size:12px;padding:3px 10px;min-height:20px;"));
    sd->addWidget(evet);
    sd->addWidget(kucukDugme(
        QStringLiteral("Vazgeç"), [this] { guncelle([&] { silOnayi_ = false; }); }, satir));
  }
  d->addWidget(
      baslikliKutu(QStringLiteral("Şartlar"), {sartFormu(duzenSart_, nullptr), cizgi(nullptr), satir}, g));
  if (!veri_ || veri_->profil.value_or(QString()) != QLatin1String("nakliye"))
    d->addWidget(baslikliKutu(QStringLiteral("Havuz ayarları"), {paketSecimi(p, *m, nullptr)}, g));
  d->addWidget(baslikliKutu(QStringLiteral("Üyeler ve davet"),
                            {uyeListesi(*m, nullptr), davetBolumu(p, *m, nullptr)}, g));
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  const QString kod = kod_;
  // Kept over redraws so that its state is not lost each time. The pool code in the key stops a
  // window opened for another pool from getting this one's widget.
  QWidget *sinir = p->kalici(QStringLiteral("sinir:") + h, [&](QWidget *u) {
    auto *s = new TeslimSinirIstekleri(
        kod, h,
        [ben] {
          if (ben) bilesenler::arkada(ben->yukle(), ben);
        },
        u);
    s->setProperty("genis", true);
    return s;
  });
  // The count is put in the title only from one upward: 3 gives "Sınır istekleri (3)", 0 gives the
  // title alone.
  d->addWidget(
      baslikliKutu(QStringLiteral("Sınır istekleri") +
                       (sinirIstekSayisi_ >= 1
                            ? QStringLiteral(" (") + QString::number(sinirIstekSayisi_) + QStringLiteral(")")
                            : QString()),
                   {sinir}, g));
  // Kept under its own prefix, as the same pool code is already used in the key of the limit
  // requests above.
  QWidget *bolge = p->kalici(QStringLiteral("bolge:") + h, [&](QWidget *u) {
    auto *b = new TeslimFirmaHavuzHaritasi(kod, h, u);
    b->setProperty("genis", true);
    return b;
  });
  d->addWidget(baslikliKutu(QStringLiteral("Bölgeler ve sınırlar"), {bolge}, g));
}
