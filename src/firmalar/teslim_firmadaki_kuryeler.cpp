/*
 * Shows the business's own couriers at a linked firm, with a map, today's deliveries and their
 * packages, and a form for sending more of them. yukle() fetches three answers into durum_,
 * gidenler_ and kuryelerim_, and ciz() rebuilds the whole section from these and the form's
 * fields. The small setters change one field and redraw; gonder() and geriCek() load again after a
 * successful call. The form is open exactly while secilenler_ holds a list, even an empty one. The
 * map is a single widget that is reused, so each redraw has to take it out before the old content
 * goes.
 */
#include "firmalar/teslim_firmadaki_kuryeler.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "veri/kurye_paylasimi.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace {

// One clock for all instances, made on first use; saatAyarla() replaces it through this reference.
std::function<QDateTime()> &fkFirmaSaati() {
  static std::function<QDateTime()> s = [] { return QDateTime::currentDateTime(); };
  return s;
}

QLabel *fkYazi(const QString &metin, Rol rol, const QString &olcu = QStringLiteral("font-size:13px;")) {
  return ogeler::duzYazi(metin, nullptr, rol, olcu, false);
}

// A ticked-or-not box with a 12 px label; `degisti` hears true only when it
// becomes ticked.
QCheckBox *fkKutucuk(const QString &etiket, bool deger, std::function<void(bool)> degisti) {
  auto *c = new QCheckBox(etiket);
  // Set before the connection is made: ticking the box afterwards would emit toggled and call the
  // setter, whose ciz() builds this very form again.
  c->setChecked(deger);
  c->setStyleSheet(QStringLiteral("font-size:12px;"));
  c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  QObject::connect(c, &QCheckBox::toggled, c, [degisti](bool v) {
    if (degisti) degisti(v);
  });
  return c;
}

// A dot of 8 px: amber on a break, green on shift, grey otherwise.
QWidget *fkNokta(bool molada, bool mesaide) {
  auto *d = new QWidget;
  d->setObjectName(QStringLiteral("durumNoktasi"));
  d->setFixedSize(8, 8);
  d->setAttribute(Qt::WA_StyledBackground);
  // A break wins over a shift, so a courier with both flags is amber. The status text in
  // kuryeSatiri() follows the same order.
  ogeler::rol(d,
              molada    ? ogeler::Rol::uyariDolgusu
              : mesaide ? ogeler::Rol::basariDolgusu
                        : ogeler::Rol::koyuKenarDolgusu,
              QStringLiteral("QWidget#durumNoktasi{border-radius:4px;}"));
  return d;
}

}  // namespace

FirmadakiKuryelerim::FirmadakiKuryelerim(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), firma_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("FirmadakiKuryelerim"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  // ciz() hides the map and takes it back on every run, so it must exist before the first call
  // below. It starts hidden and outside the layout.
  harita_ = new AraciHaritasi(
      288, [this](const AraciNoktasi &n) { noktaSec(n); }, this);
  harita_->hide();
  // durum_ has no value yet, so this first run leaves the section empty until yukle() has its
  // answers.
  ciz();
  bilesenler::arkada(yukle(), this);
  yenileme_.araliklaYenile(this, [this] { bilesenler::arkada(yukle(), this); });
}

// The repeated reload captures this widget, so it is stopped before the members go.
FirmadakiKuryelerim::~FirmadakiKuryelerim() { yenileme_.durdur(); }

void FirmadakiKuryelerim::saatAyarla(std::function<QDateTime()> saat) {
  // An empty function brings the system clock back, so fkFirmaSaati() can be called without a
  // test.
  fkFirmaSaati() = saat ? std::move(saat) : [] { return QDateTime::currentDateTime(); };
}

// Four hours ahead with the minutes cut off: 14:35 becomes 18:35 and then 18:00. The seconds are
// added to date and time together, so 21:10 gives 01:00 of the next day. The proposal thus lies
// more than three and at most four hours ahead.
QDateTime FirmadakiKuryelerim::bitisBaslangici(const QDateTime &simdi) {
  QDateTime s = simdi.addSecs(14400);
  s.setTime(QTime(s.time().hour(), 0));
  return s;
}

QString FirmadakiKuryelerim::bitYazisi(const QDateTime &bitis) {
  // The picker works in local time, the call gets UTC: 18:00 in a zone three hours ahead of UTC is
  // sent as 15:00:00.000Z of that day.
  return bitis.toUTC().toString(Qt::ISODateWithMs);
}

// A point needs both coordinates; a firm or courier lacking one is left out. A courier's point has
// the phone as its id, which is what noktaSec() stores and kuryeSatiri() compares to mark the row.
QList<AraciNoktasi> FirmadakiKuryelerim::noktalar(const Json &durum, const QString &firmaKodu) {
  QList<AraciNoktasi> l;
  const firmalar_arka::FirmaKuryeDurumu d = firmalar_arka::firmaKuryeDurumu(durum);
  if (d.lat && d.lng)
    l << AraciNoktasi{d.firmaAdi, false, firmaKodu, *d.lat, *d.lng, QStringLiteral("firma")};
  for (const firmalar_arka::FirmadakiKurye &k : d.kuryeler) {
    if (!k.lat || !k.lng) continue;
    l << AraciNoktasi{k.ad, k.mesaide, k.tel, *k.lat, *k.lng, QStringLiteral("kurye")};
  }
  return l;
}

// The three calls run one after the other, and their results are held in locals until the last is
// in. A redraw in between, such as a tap in the form, therefore still sees the previous set as a
// whole. The form's fields are not touched, so a periodic reload keeps what was chosen.
QCoro::Task<> FirmadakiKuryelerim::yukle() {
  QPointer<FirmadakiKuryelerim> ben(this);
  Json a1 = json::nesne("h", json::ss(firma_));
  const auto durum = co_await cagir(&firmalar_arka::firmaKuryeDurumunuOku, std::move(a1));
  if (!ben) co_return;
  Json a2 = json::nesne("h", json::ss(firma_));
  const auto kayitlar = co_await cagir(kurye_paylasimi::firmaKayitlari, std::move(a2));
  if (!ben) co_return;
  const auto paylasimlar = co_await cagir(kurye_paylasimi::paylasimlarim);
  if (!ben) co_return;
  if (durum && durum->veri.is_object())
    durum_ = durum->veri;
  else
    durum_.reset();
  // If the records could not be read this stays empty, and the rows then appear without end time
  // and without "Geri çek".
  gidenler_.clear();
  if (kayitlar)
    for (const Json &k : teslim_firma::liste(kayitlar->veri))
      if (const firmalar_arka::KuryeKaydi kk = firmalar_arka::kuryeKaydi(k); kk.giden)
        gidenler_.insert(kk.tel, k);
  kuryelerim_ = firmalar_arka::kuryelerimListesi(paylasimlar ? paylasimlar->veri : Json());
  ciz();
}

// Each opening starts from the same values: nobody chosen, no end, no question to the courier. The
// end time is set as well, although hidden at first, so that unticking "Süresiz" shows a time
// counted from the opening.
void FirmadakiKuryelerim::formAc() {
  secilenler_ = QStringList();
  suresiz_ = true;
  sor_ = false;
  kes_ = false;
  bitis_ = bitisBaslangici(fkFirmaSaati()());
  ciz();
}

void FirmadakiKuryelerim::formKapat() {
  // Dropping the list is what closes the form; the other fields may stay, as formAc() sets them
  // all again.
  secilenler_.reset();
  ciz();
}

void FirmadakiKuryelerim::cipDokun(const QString &tel) {
  // Without an open form there is no list to change. Otherwise a tap adds the phone or takes it
  // out, and the order of the taps is the order in which gonder() sends the phones.
  if (!secilenler_) return;
  if (secilenler_->contains(tel))
    secilenler_->removeAll(tel);
  else
    secilenler_->append(tel);
  ciz();
}

// The redraw is what brings or removes the end picker and the "kes" box. Their values are kept
// while hidden, and gonder() leaves them out of account as long as suresiz_ is true.
void FirmadakiKuryelerim::suresizAyarla(bool v) {
  suresiz_ = v;
  ciz();
}

void FirmadakiKuryelerim::sorAyarla(bool v) {
  sor_ = v;
  ciz();
}

void FirmadakiKuryelerim::kesAyarla(bool v) {
  kes_ = v;
  ciz();
}

void FirmadakiKuryelerim::bitisAyarla(const QDateTime &bitis) {
  bitis_ = bitis;
  ciz();
}

// The choice is kept by phone and not by row, so the same courier is still marked after a reload.
void FirmadakiKuryelerim::noktaSec(const AraciNoktasi &n) {
  secili_ = n.id;
  ciz();
}

// Sends the chosen couriers and closes the form only on success; after a failure it stays open
// with its choices, ready for another try.
QCoro::Task<> FirmadakiKuryelerim::gonder() {
  if (!secilenler_ || secilenler_->isEmpty()) co_return;
  QPointer<FirmadakiKuryelerim> ben(this);
  Json teller = Json::array();
  for (const QString &t : *secilenler_) teller.push_back(json::ss(t));
  // A null end stands for a sharing without limit. "kes" is likewise forced to false then, since
  // kes_ may still be true from before "Süresiz" was ticked again.
  Json bit = nullptr;
  if (!suresiz_) bit = json::ss(bitYazisi(bitis_));
  Json a = json::nesne("h", json::ss(firma_), "teller", std::move(teller), "bit_", std::move(bit), "sor",
                       sor_, "kes", suresiz_ ? false : kes_);
  const std::optional<QString> metin =
      sor_ ? QStringLiteral("Kuryelere soruldu.") : QStringLiteral("Kurye gönderildi.");
  const auto s = co_await cagir(&firmalar_arka::kuryeGonder, std::move(a), metin);
  // `ben` is tested first because the widget may be gone after the wait, and the lines below use
  // its members.
  if (!ben || !s) co_return;
  secilenler_.reset();
  // Closes the form at once; the rows change a little later, when yukle() has its answers.
  ciz();
  co_await yukle();
}

QCoro::Task<> FirmadakiKuryelerim::geriCek(Json paylasim) {
  QPointer<FirmadakiKuryelerim> ben(this);
  Json a = json::nesne("id", std::move(paylasim));
  const std::optional<QString> metin = QStringLiteral("Kurye geri çekildi.");
  const auto s = co_await cagir(kurye_paylasimi::bitir, std::move(a), metin);
  // After a failed call nothing is read again and the row keeps its button.
  if (!ben || !s) co_return;
  co_await yukle();
}

QWidget *FirmadakiKuryelerim::kuryeSatiri(const firmalar_arka::FirmadakiKurye &k,
                                          const QList<firmalar_arka::FirmaPaketi> &paketler) {
  const QString tel = k.tel;
  const bool molada = k.molada;
  const bool mesaide = k.mesaide;
  QList<QWidget *> p;
  p << fkNokta(molada, mesaide);
  p << fkYazi(k.ad, Rol::metin, QStringLiteral("font-size:13px;font-weight:bold;"));
  p << fkYazi(molada    ? QStringLiteral("Molada")
              : mesaide ? QStringLiteral("Mesaide")
                        : QStringLiteral("Mesai dışı"),
              Rol::ikincil);
  if (const auto z = k.zaman) {
    auto *l = fkYazi(QStringLiteral("konum ") + teslim_kurye::gunSaat(*z), Rol::ikincil);
    l->setObjectName(QStringLiteral("konumZamani"));
    p << l;
  }
  // The list holds the packages of all couriers, so each row picks its own by phone. "yolda" gives
  // a badge like "17 · Yolda"; every other status is shown as "Atandı".
  for (const firmalar_arka::FirmaPaketi &pk : paketler) {
    if (pk.kuryeTel != tel) continue;
    const QString no = pk.adisyonNo;
    QLabel *r = nullptr;
    if (pk.durum == QLatin1String("yolda"))
      r = kucukRozet(no + QStringLiteral(" · Yolda"), ogeler::Rol::odenmemisRozeti);
    else
      r = kucukRozet(no + QStringLiteral(" · Atandı"), ogeler::Rol::bilgiHap);
    r->setObjectName(QStringLiteral("paketRozeti"));
    p << r;
  }
  // The end time and "Geri çek" need an outgoing record for this phone that carries a sharing. A
  // courier without one still has a row, just without these two.
  const auto g = gidenler_.constFind(tel);
  if (g != gidenler_.constEnd()) {
    const firmalar_arka::KuryeKaydi kayit = firmalar_arka::kuryeKaydi(*g);
    const Json &paylasim = kayit.paylasim;
    if (!paylasim.is_null()) {
      const auto bit = kayit.bitis;
      auto *b = fkYazi(bit ? QStringLiteral("→ ") + teslim_kurye::gunSaat(*bit) : QStringLiteral("süresiz"),
                       Rol::ikincil);
      b->setObjectName(QStringLiteral("paylasimBitisi"));
      p << b;
      // `paylasim` refers into the local `kayit`, which is gone when the button is pressed, so the
      // lambda gets a copy.
      const Json id = paylasim;
      auto *d = cerceveDugme(
          QStringLiteral("Geri çek"), [this, id] { bilesenler::arkada(geriCek(id), this); }, true);
      d->setObjectName(QStringLiteral("geriCek"));
      p << d;
    }
  }
  auto *w = teslim_firma::akisSatiri(p);
  w->setObjectName(QStringLiteral("kuryeSatiri"));
  w->setProperty("tel", tel);
  const bool secili = secili_ && *secili_ == tel;
  w->setProperty("secili", secili);
  return satir(w, 8, secili ? std::optional(ogeler::Rol::morZemini) : std::nullopt);
}

// May be called only while secilenler_ has a value, which ciz() checks; it is dereferenced here
// without a test.
QWidget *FirmadakiKuryelerim::form() {
  QList<QWidget *> cipler;
  for (const Json &kayit : kuryelerim_) {
    const firmalar_arka::GonderilecekKurye k = firmalar_arka::gonderilecekKurye(kayit);
    const QString tel = k.tel;
    const bool paylasimda = k.paylasimda;
    auto *c = new QPushButton(k.ad + (paylasimda ? QStringLiteral(" (paylaşımda)") : QString()));
    c->setObjectName(QStringLiteral("gonderCipi"));
    c->setProperty("tel", tel);
    const bool secili = secilenler_->contains(tel);
    c->setProperty("secili", secili);
    ogeler::rol(c, secili ? Rol::birincil : Rol::sessiz,
                QStringLiteral("font-size:12px;padding:4px 10px;border-radius:12px;"));
    // A courier already being shared stays visible but cannot be chosen: the chip is disabled,
    // faded to 40 percent and has no click connection.
    if (paylasimda) {
      c->setEnabled(false);
      auto *e = new QGraphicsOpacityEffect(c);
      e->setOpacity(0.4);
      c->setGraphicsEffect(e);
    } else {
      c->setCursor(Qt::PointingHandCursor);
      connect(c, &QPushButton::clicked, this, [this, tel] { cipDokun(tel); });
    }
    cipler << c;
  }
  QList<QWidget *> secenekler;
  auto *s = fkKutucuk(QStringLiteral("Süresiz"), suresiz_, [this](bool v) { suresizAyarla(v); });
  s->setObjectName(QStringLiteral("suresiz"));
  secenekler << s;
  if (!suresiz_) {
    auto *t = new TarihSaatSecici(QString(), bitis_, [this](QDateTime v) { bitisAyarla(v); });
    t->setObjectName(QStringLiteral("bitisSecici"));
    secenekler << t;
    auto *k =
        fkKutucuk(QStringLiteral("Öbür firmalardaki saatleri kes"), kes_, [this](bool v) { kesAyarla(v); });
    k->setObjectName(QStringLiteral("saatleriKes"));
    secenekler << k;
  }
  auto *sor = fkKutucuk(QStringLiteral("Kuryeye sor"), sor_, [this](bool v) { sorAyarla(v); });
  sor->setObjectName(QStringLiteral("gonderKuryeyeSor"));
  secenekler << sor;
  std::function<void()> gonderEylemi;
  // With nobody chosen the button gets an empty action, in line with gonder(), which returns at
  // once on an empty list.
  if (!secilenler_->isEmpty()) gonderEylemi = [this] { bilesenler::arkada(gonder(), this); };
  auto *g = markaDugme(QStringLiteral("Teklif gönder"), gonderEylemi);
  g->setObjectName(QStringLiteral("teklifGonder"));
  secenekler << g;
  auto *v = cerceveDugme(QStringLiteral("Vazgeç"), [this] { formKapat(); });
  v->setObjectName(QStringLiteral("gonderVazgec"));
  secenekler << v;
  auto *kutu = new QFrame;
  kutu->setObjectName(QStringLiteral("gonderFormu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QFrame#gonderFormu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(kutu);
  y->setContentsMargins(12, 10, 12, 10);
  y->setSpacing(8);
  y->addWidget(teslim_firma::akisSatiri(cipler, 6));
  y->addWidget(teslim_firma::akisSatiri(secenekler));
  return kutu;
}

void FirmadakiKuryelerim::ciz() {
  // The map sits inside the white box of the last redraw. It is made a child of this widget again
  // before the layout is emptied; otherwise it would go with that box and harita_ would point to a
  // deleted widget.
  harita_->hide();
  harita_->setParent(this);
  bilesenler::duzeniBosalt(govde_);
  if (!durum_) return;
  const firmalar_arka::FirmaKuryeDurumu d = firmalar_arka::firmaKuryeDurumu(*durum_);
  const QList<firmalar_arka::FirmadakiKurye> &kuryeler = d.kuryeler;
  // Nothing to show and nobody to send: the section stays empty, messages included. With couriers
  // to send but none at the firm, only the header, the messages and the form can appear.
  if (kuryeler.empty() && kuryelerim_.empty()) return;
  QList<QWidget *> c;
  for (QWidget *m : mesajSatirlari()) c << m;
  // The header row.
  auto *ust = new QWidget;
  auto *u = new QHBoxLayout(ust);
  u->setContentsMargins(0, 0, 0, 0);
  u->setSpacing(8);
  // on one line: a wrapped title beside a stretch is laid out at the
  // narrow width a wrapping label asks for
  auto *baslik = baslikYazi(QStringLiteral("Bu firmadaki kuryelerim"));
  baslik->setWordWrap(false);
  u->addWidget(baslik);
  if (!kuryeler.empty()) {
    // Reads "Bugün 12 teslim · 2 geç"; the late part is left out when its text is empty.
    QString s = QStringLiteral("Bugün ") + d.bugunTeslim + QStringLiteral(" teslim");
    if (!d.bugunGec.isEmpty()) s += QStringLiteral(" · ") + d.bugunGec + QStringLiteral(" geç");
    auto *l = fkYazi(s, Rol::ikincil, QStringLiteral("font-size:12px;"));
    l->setObjectName(QStringLiteral("bugunYazisi"));
    u->addWidget(l);
  }
  u->addStretch(1);
  if (!secilenler_ && !kuryelerim_.empty()) {
    auto *d = markaDugme(
        QStringLiteral("Kurye gönder"), [this] { formAc(); }, true);
    d->setObjectName(QStringLiteral("kuryeGonder"));
    u->addWidget(d);
  }
  c << ust;
  if (secilenler_) c << form();
  const QList<AraciNoktasi> n = noktalar(*durum_, firma_);
  // The firm's own point does not bring up the map; at least one courier with a position is
  // needed.
  bool kuryeNoktasi = false;
  for (const AraciNoktasi &p : n)
    if (p.tur == QLatin1String("kurye")) kuryeNoktasi = true;
  if (kuryeNoktasi) {
    std::optional<QString> anahtar;
    // The key joins the point's kind and id, so the map gets "kurye:" and the phone, not the bare
    // phone.
    if (secili_) anahtar = QStringLiteral("kurye:") + *secili_;
    harita_->ayarla(n, anahtar, std::nullopt);
    harita_->show();
    c << harita_;
  }
  if (!kuryeler.empty()) {
    QList<QWidget *> satirlar;
    QStringList teller;
    QHash<QString, QString> adlar;
    for (const firmalar_arka::FirmadakiKurye &k : kuryeler) {
      satirlar << kuryeSatiri(k, d.paketler);
      teller << k.tel;
      adlar.insert(k.tel, k.ad);
    }
    c << cizgiliListe(satirlar);
    bool yabanci = false;
    QStringList hepsi;
    // One package of a courier without a row is enough to show this line, and it then lists all
    // packages, also those that have a badge above. The courier's name stands in brackets, or the
    // phone when no row has that phone.
    for (const firmalar_arka::FirmaPaketi &pk : d.paketler) {
      const QString t = pk.kuryeTel;
      if (!teller.contains(t)) yabanci = true;
      hepsi << pk.adisyonNo + QStringLiteral(" (") + adlar.value(t, t) + QLatin1Char(')');
    }
    if (yabanci) {
      auto *l = fkYazi(hepsi.join(QStringLiteral(", ")), Rol::orta, QStringLiteral("font-size:12px;"));
      l->setWordWrap(true);
      l->setObjectName(QStringLiteral("digerPaketler"));
      c << l;
    }
  }
  // The box takes in the collected widgets, the map among them, which is why the next redraw has
  // to take the map back first.
  govde_->addWidget(beyazKutu(c));
}
