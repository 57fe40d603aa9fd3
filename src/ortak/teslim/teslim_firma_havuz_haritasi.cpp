/*
 * Shows and edits the regions of one pool on a map, together with the pool's delivery area. Its
 * state is havuz_ and havuzlar_ as last read, seciliId_ for the chosen tab and calisma_ for a
 * working copy under edit; handlers change these and call ciz, which rebuilds the rows around the
 * map and gives the map a new input. Writes to the backend go through yap, which marks the panel
 * busy, awaits the write, reads the pool again and draws. Saving a work panel runs hepsiniKaydet,
 * then teslimKaydet if the delivery draft changed, then bolgeKaydet, which cuts the outline at its
 * neighbours first.
 */
#include "ortak/teslim/teslim_firma_havuz_haritasi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "kurallar/teslim_geometri.h"
#include "kurallar/teslim_havuz_alan.h"
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "platform/tercihler.h"
#include "tema/bolge_renkleri.h"
#include "veri/ortak_havuz.h"
#include "zemvar/il_ilce.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using namespace teslim_bolge_duzeni;
using ogeler::Rol;

namespace teslim_bolge_duzeni {

// Capitalises each word by Turkish rules. toUpper knows no Turkish and would turn "izmir" into
// "Izmir", so i and ı are handled by hand: "izmir" gives "İzmir", "ığdır" gives "Iğdır". Empty
// parts are kept, so double spaces survive the join.
QString buyukHarfBas(const QString &metin) {
  const QStringList parcalar = metin::kucukTr(metin).split(QLatin1Char(' '));
  QStringList sonuc;
  for (const QString &p : parcalar) {
    if (p.isEmpty()) {
      sonuc << p;
      continue;
    }
    const QChar ilk = p.front();
    QString bas;
    if (ilk == u'i')
      bas = QStringLiteral("İ");
    else if (ilk == u'ı')
      bas = QStringLiteral("I");
    else
      bas = QString(ilk).toUpper();
    sonuc << bas + p.mid(1);
  }
  return sonuc.join(QLatin1Char(' '));
}

// Gives 0 for whatever cannot be an int: no number, not finite, or out of range. A fraction is cut
// towards zero, 7.9 to 7. The range is tested before each cast, since converting a double that
// does not fit is undefined; 2e9 lies just below INT_MAX.
int bolgeNo(const Json &deger) {
  const Json s = teslim_ortak::sayi(deger);
  if (s.is_number_integer()) {
    const auto v = s.get<long long>();
    return v > INT_MAX || v < INT_MIN ? 0 : int(v);
  }
  if (s.is_number()) {
    const double d = s.get<double>();
    return std::isfinite(d) && std::abs(d) < 2e9 ? int(std::trunc(d)) : 0;
  }
  return 0;
}

// The province list of the program spells provinces as "İstanbul".
QString ilkIl() { return QStringLiteral("İstanbul"); }

}  // namespace teslim_bolge_duzeni

namespace {

// A write awaited for its success only.
QCoro::Task<> cevapsiz(QCoro::Task<Json> is) { (void)co_await std::move(is); }

// The constructor reads this key and koyulukSec writes it; a changed key would lose the levels
// already stored.
const QString koyulukTercihi = QStringLiteral("havuzRenkKoyulugu");

// A decimal as typed or stored; 0 when it does not read.
double bolgeOndalik(const QString &metin) {
  const Json s = teslim_ilan_ayarlari::sayiGirdi(metin);
  return s.is_number() ? s.get<double>() : 0;
}
// Like bolgeOndalik, but for a value from the backend. 0 stands for "none", so callers test for >
// 0.
double bolgeSayisi(const Json &d) {
  const Json s = teslim_ortak::sayi(d);
  return s.is_number() ? s.get<double>() : 0;
}

QString bolgeAlintisi(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QLabel *bolgeYazisi(const QString &metin, Rol rol, int boy, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);  // names come from the backend: never markup
  l->setWordWrap(true);
  ogeler::rol(l, rol, QStringLiteral("font-size:%1px;").arg(boy));
  return l;
}

// Outlined (grey, or in the given role's colour) and filled buttons of the
// panel; without an action a button is disabled.
QPushButton *bolgeCerceveli(const QString &metin, std::function<void()> eylem, QWidget *ust,
                            Rol rol = Rol::sessiz) {
  auto *d = new QPushButton(metin, ust);
  ogeler::rol(d, rol, QStringLiteral("font-size:13px;padding:4px 10px;min-height:22px;"));
  d->setEnabled(bool(eylem));
  // The button itself is the context of the connection, so the connection goes when ciz throws the
  // row away.
  if (eylem) QObject::connect(d, &QPushButton::clicked, d, [eylem] { eylem(); });
  return d;
}
QPushButton *bolgeDolu(const QString &metin, std::function<void()> eylem, QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  ogeler::rol(d, Rol::birincil, QStringLiteral("font-size:13px;padding:4px 12px;min-height:22px;"));
  d->setEnabled(bool(eylem));
  if (eylem) QObject::connect(d, &QPushButton::clicked, d, [eylem] { eylem(); });
  return d;
}

// A darkness swatch: the fill of the regions in focus at that level.
class KoyulukOrnegi : public QAbstractButton {
 public:
  // seviye counts from 0, as in the object name; the tooltip shows it from 1, so level 0 reads
  // "1".
  KoyulukOrnegi(int seviye, bool secili, QWidget *ust)
      : QAbstractButton(ust), seviye_(seviye), secili_(secili) {
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Bölge rengi koyuluğu ") + QString::number(seviye + 1));
    setObjectName(QStringLiteral("koyuluk") + QString::number(seviye));
  }
  bool secili() const { return secili_; }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double k = secili_ ? 2 : 1;
    // The outline is moved inwards by half the pen's width, because a pen paints to both sides of
    // its line: with 2 pixels the rectangle shrinks by 1 and the stroke stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(k / 2, k / 2, -k / 2, -k / 2);
    p.setBrush(bolge_renkleri::saydam(bolge_renkleri::odak(), dolguOpakligi(SekilTuru::odak, seviye_)));
    p.setPen(QPen(secili_ ? bolge_renkleri::odak() : bolge_renkleri::acikKenar(), k));
    p.drawRoundedRect(r, 4, 4);
  }

 private:
  int seviye_;
  bool secili_;
};

// The outline in the form it is saved in. birakilsinMi compares two outlines through this text.
QString bolgeCizgiMetni(const Cokgen &k) {
  return QString::fromStdString(teslim_havuz_alan::koseleriYaz(k).dump());
}

// The arguments of the procedures (built outside the coroutines).
Json havuzKurumArg(const QString &kurum) {
  Json a = Json::object();
  a["kurum"] = json::ss(kurum);
  return a;
}
// A region is sent whole each time. A new one has a null "bolge"; a rename must pass the stored
// outline and type along with the new name.
Json bolgeYazArg(const QString &kurum, std::optional<int> bolge, const QString &ad, const Cokgen &cizgi,
                 const QString &tur) {
  Json a = havuzKurumArg(kurum);
  a["bolge"] = bolge ? Json(*bolge) : Json();
  a["ad"] = json::ss(ad);
  a["cizgi"] = teslim_havuz_alan::koseleriYaz(cizgi);
  a["tur"] = json::ss(tur);
  return a;
}
Json bolgeSilArg(const QString &kurum, int bolge) {
  Json a = havuzKurumArg(kurum);
  a["bolge"] = bolge;
  return a;
}
// Distance and outline exclude each other. With three or more corners the outline is sent and km
// is null, even if km was typed; below that km is sent and the outline is null. Both are null when
// there is neither, which ozet words as unlimited.
Json havuzTeslimArg(const QString &kurum, const Json &km, const Cokgen &cizgi) {
  Json a = havuzKurumArg(kurum);
  a["km"] = cizgi.size() >= 3 ? Json() : km;
  a["cizgi"] = cizgi.size() >= 3 ? teslim_havuz_alan::koseleriYaz(cizgi) : Json();
  return a;
}

}  // namespace

// ---------------------------------------------------------------- set-up

TeslimFirmaHavuzHaritasi::TeslimFirmaHavuzHaritasi(QString firma, QString kurum, QWidget *ust)
    : QWidget(ust), firma_(std::move(firma)), kurum_(std::move(kurum)) {
  setObjectName(QStringLiteral("TeslimFirmaHavuzHaritasi"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(12);
  // The three text fields are made once and kept for the life of the panel. The forms borrow them
  // at each drawing, so text, cursor and undo history are not lost.
  yeniAdAlani_ = new QLineEdit(this);
  yeniAdAlani_->setObjectName(QStringLiteral("yeniBolgeAdi"));
  adAlani_ = new QLineEdit(this);
  adAlani_->setObjectName(QStringLiteral("bolgeAdi"));
  kmAlani_ = new QLineEdit(this);
  kmAlani_->setObjectName(QStringLiteral("teslimKm"));
  kmAlani_->setPlaceholderText(QStringLiteral("ör. 1"));
  kmAlani_->setFixedWidth(64);
  kmAlani_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  ogeler::rol(kmAlani_, Rol::metin, QStringLiteral("font-size:13px;"));
  // textEdited reports typing only. The setText in teslimTaslagi and the clear in teslimPaneli
  // therefore do not come back through kmYazildi.
  connect(kmAlani_, &QLineEdit::textEdited, this, [this](const QString &m) { kmYazildi(m); });
  for (QLineEdit *e : {yeniAdAlani_, adAlani_, kmAlani_}) e->hide();

  const Json k = Tercihler::ortak().deger(koyulukTercihi, 1);
  // A stored value that is no integer from 0 to 3 is ignored and koyuluk_ keeps its initial value.
  // The range matches the four swatches of sekmeSatiri.
  if (k.is_number_integer()) {
    const auto v = k.get<long long>();
    if (v >= 0 && v <= 3) koyuluk_ = int(v);
  }
  // Drawn once before the load, so the waiting text is visible at once.
  ciz();
  bilesenler::arkada(yukle(), this);
}

TeslimFirmaHavuzHaritasi::~TeslimFirmaHavuzHaritasi() = default;

// ---------------------------------------------------------------- derived lists

std::vector<CizilenBolge> TeslimFirmaHavuzHaritasi::cizilenBolgeler() const {
  std::vector<CizilenBolge> l;
  if (!havuz_) return l;
  for (const araci_havuzu::Bolge &r : havuz_->bolgeler) {
    Cokgen c = teslim_havuz_alan::koselereCevir(r.cizgi);
    // An outline with fewer than three corners is no area. Such a region gets no tab and is not
    // counted in ozet either.
    if (c.size() < 3) continue;
    QString tur = r.tur;
    // A missing type counts as drawn by hand, which makes the area limit apply to it in
    // bolgePaneli.
    if (tur.isEmpty()) tur = QStringLiteral("cizim");
    l.push_back({r.ad, std::move(c), bolgeNo(r.id), tur});
  }
  return l;
}

// The regions of the organisation's other pools; this pool's own come from cizilenBolgeler. Here
// short outlines are not filtered out. haric leaves out the region with that id.
std::vector<BolgeKaydi> TeslimFirmaHavuzHaritasi::otekiHavuzBolgeleri(std::optional<int> haric) const {
  std::vector<BolgeKaydi> l;
  for (const araci_havuzu::KurumHavuzu &h : havuzlar_) {
    if (h.kod == kurum_) continue;
    for (const araci_havuzu::Bolge &r : h.bolgeler) {
      const int id = bolgeNo(r.id);
      if (haric && id == *haric) continue;
      // The pool's name is left out when it only repeats the region's, apart from case and outer
      // spaces: pool "Moda" with region "moda" shows "moda", pool "Kuzey" with region "Moda" shows
      // "Kuzey · Moda".
      const bool ayni = metin::kucukTr(h.ad.trimmed()) == metin::kucukTr(r.ad.trimmed());
      l.push_back({ayni ? r.ad : h.ad + QStringLiteral(" · ") + r.ad,
                   teslim_havuz_alan::koselereCevir(r.cizgi), h.kod, id});
    }
  }
  return l;
}

// True while a district is being chosen or a region without an id is drawn. seciliId_ is not
// touched then, so giving the work up leads back to the tab that was open before.
bool TeslimFirmaHavuzHaritasi::yeniSekme() const {
  return calisma_ && (calisma_->mod == u"ilceSec" || (calisma_->mod == u"bolge" && !calisma_->bolgeId));
}

// Looks the selected id up in the present list and returns a copy. An id that is gone after a
// delete and a reload gives none, so seciliId_ need not be cleared there.
std::optional<CizilenBolge> TeslimFirmaHavuzHaritasi::aktif() const {
  if (yeniSekme() || !seciliId_) return std::nullopt;
  for (auto &b : cizilenBolgeler())
    if (b.id == *seciliId_) return b;
  return std::nullopt;
}

// The outlines a region is cut against: the rest of this pool and all other pools. haric must be
// the region's own id when it is already stored, otherwise it would be cut away by its own old
// outline.
std::vector<Cokgen> TeslimFirmaHavuzHaritasi::komsuCizgileri(std::optional<int> haric) const {
  std::vector<Cokgen> l;
  for (const auto &b : cizilenBolgeler())
    if (!haric || b.id != *haric) l.push_back(b.cizgi);
  for (const auto &b : otekiHavuzBolgeleri(haric)) l.push_back(b.cizgi);
  return l;
}

QStringList TeslimFirmaHavuzHaritasi::cakisanlar() const {
  QStringList l;
  const auto a = aktif();
  if (!a) return l;
  for (const auto &b : cizilenBolgeler())
    if (b.id != a->id && teslim_geometri::cakisiyor(a->cizgi, b.cizgi)) l << b.ad;
  for (const auto &b : otekiHavuzBolgeleri())
    if (teslim_geometri::cakisiyor(a->cizgi, b.cizgi)) l << b.ad;
  return l;
}

// With two regions, a distance of 1 and a drawn area, the text begins "Bölge 2 · bölge dışına en
// çok 1 km + çizilen teslim alanı". A pool with neither reads as unlimited.
QString TeslimFirmaHavuzHaritasi::ozet() const {
  const bool km = havuz_ && havuz_->teslimKm;
  const bool cizgi = havuz_ && havuz_->teslimCizgi;
  QString teslim;
  if (!km && !cizgi) {
    teslim = QStringLiteral("Teslim alanı sınırsız");
  } else {
    QStringList p;
    if (km)
      p << QStringLiteral("bölge dışına en çok ") + teslim_ortak::yazi(*havuz_->teslimKm) +
               QStringLiteral(" km");
    if (cizgi) p << QStringLiteral("çizilen teslim alanı");
    teslim = p.join(QStringLiteral(" + "));
  }
  return QStringLiteral("Bölge ") + QString::number(cizilenBolgeler().size()) + QStringLiteral(" · ") +
         teslim +
         QStringLiteral(
             ". Bölge çizerseniz yalnız merkezi bölgelerin içinde olan işletmeler katılabilir; teslim adresi "
             "teslim alanının dışındaki paket ortak havuza açılmaz, işletmenin kendi kuryelerinde kalır.");
}

// Derives the whole map input from the members, changing none of them. w is set only while a
// region is being worked on, so choosing a district leaves the map as a plain view.
HaritaGirdisi TeslimFirmaHavuzHaritasi::haritaGirdisi() {
  HaritaGirdisi g;
  const auto a = aktif();
  const Calisma *w = calisma_ && calisma_->mod == u"bolge" ? &*calisma_ : nullptr;
  const bool teslimModu = w && w->duzenlenen == u"teslim";
  const auto kayit = [this](const CizilenBolge &b) { return BolgeKaydi{b.ad, b.cizgi, kurum_, b.id}; };
  if (teslimModu) {
    // While the delivery area is edited, the region is a fixed shape in focus. A region not stored
    // yet has no id and is given -1.
    if (w->koseler.size() > 2) g.odakBolgeler.push_back({w->ad, w->koseler, kurum_, w->bolgeId.value_or(-1)});
  } else if (a && !(w && w->bolgeId && *w->bolgeId == a->id)) {
    // The active region is left out while it is itself under edit: its corners then reach the map
    // through the editor below, and the stored outline would lie under the changed one.
    g.odakBolgeler.push_back(kayit(*a));
  }
  for (const auto &b : cizilenBolgeler())
    if (!a || b.id != a->id) g.digerBolgeler.push_back(kayit(b));
  for (auto &b : otekiHavuzBolgeleri()) g.digerBolgeler.push_back(std::move(b));
  const Teslim *t = w && w->teslim ? &*w->teslim : nullptr;
  // A delivery draft replaces the stored area, even when the draft has no corners; otherwise an
  // area just removed would still be shown. In delivery mode the draft is drawn by the editor, not
  // here.
  if (t) {
    if (!teslimModu && t->koseler.size() > 2) g.teslimCizgisi = t->koseler;
  } else if (havuz_ && havuz_->teslimCizgi) {
    g.teslimCizgisi = teslim_havuz_alan::koselereCevir(*havuz_->teslimCizgi);
  }
  const double K =
      t ? bolgeOndalik(t->km) : (havuz_ && havuz_->teslimKm ? bolgeSayisi(*havuz_->teslimKm) : 0);
  // A shape is computed from the distance only when no outline exists, the same precedence as in
  // havuzTeslimArg. With a draft its own corners decide, without one the stored outline does.
  const bool hesapla = t ? t->koseler.size() < 3 : !(havuz_ && havuz_->teslimCizgi);
  if (K > 0 && hesapla) {
    // The shape grows around the corners under edit, so it follows them as they move; without an
    // edit it uses the active region, and with neither there is nothing to grow from.
    const Cokgen C = w ? w->koseler : (a ? a->cizgi : Cokgen{});
    const auto s = teslim_geometri::teslimSekli({C}, K, 120);
    if (s && s->size() > 2) g.teslimSekilleri.push_back(*s);
  }
  if (teslimModu) {
    BolgeDuzeni d;
    d.koseler = t ? t->koseler : Cokgen{};
    // A corner moved by hand passes otomatik = false, so a distance typed later no longer replaces
    // the outline.
    d.degisince = [this](Cokgen k) { teslimDegis(std::move(k), std::nullopt, false); };
    d.cizgiRengi = bolge_renkleri::teslimDuzeni();
    g.duzen = std::move(d);
  } else if (w) {
    BolgeDuzeni d;
    d.koseler = w->koseler;
    d.degisince = [this](Cokgen k) { koselerDegisti(std::move(k)); };
    d.duzenAnahtari = w->duzenAnahtari;
    g.duzen = std::move(d);
  }
  if (a) g.seciliId = a->id;
  g.bolgeSecilince = [this](int id) {
    seciliId_ = id;
    ciz();
  };
  g.digerBolgeSecilince = [this](const BolgeKaydi &b) {
    // Regions of other pools have no tab here, and their ids must not reach seciliId_.
    if (b.havuz != kurum_) return;
    bilesenler::arkada(sekmeyeGec(b.id), this);
  };
  // For the pool "k" this is "k:yeni", "k:7" or "k:". It changes with the tab or the selection and
  // stays the same while corners are edited.
  g.odakAnahtari = kurum_ + QLatin1Char(':') +
                   (yeniSekme() ? QStringLiteral("yeni")
                    : a         ? QString::number(a->id)
                                : QString());
  g.koyuluk = koyuluk_;
  // With nothing selected and no new region begun, the corners of all the pool's regions are given
  // as the points to focus on.
  if (!a && !yeniSekme())
    for (const auto &b : cizilenBolgeler())
      g.odakNoktalari.insert(g.odakNoktalari.end(), b.cizgi.begin(), b.cizgi.end());
  g.yukseklik = 448;
  return g;
}

// ---------------------------------------------------------------- loading

QCoro::Task<> TeslimFirmaHavuzHaritasi::yukle() {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  std::optional<araci_havuzu::HavuzDurumu> durum;
  try {
    // The organisation's code is read once and kept; a later reload goes straight to the pool.
    if (orgKod_.isEmpty()) {
      QString kod = co_await araci_havuzu::kurumKodu(firma_);
      if (!ben) co_return;
      orgKod_ = std::move(kod);
    }
    durum = co_await araci_havuzu::havuzDurumuOku(kurum_);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // The pool read earlier stays in havuz_, so a failed reload shows its message under a panel
    // that still works. Only a first load that fails leaves the state box with its retry.
    hata_ = m;
    ilkYukleme_ = false;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // Starts from the list held now, so a failure of this second read neither fails the load nor
  // empties the list.
  QList<araci_havuzu::KurumHavuzu> havuzlar = havuzlar_;
  try {
    havuzlar = co_await havuzlariOku();
  } catch (...) {  // the list read before stays
  }
  if (!ben) co_return;
  // Both results are set together after the last wait, so no drawing sees a new pool beside an old
  // list.
  havuz_ = std::move(durum);
  havuzlar_ = std::move(havuzlar);
  ilkYukleme_ = false;
  ciz();
}

QCoro::Task<QList<araci_havuzu::KurumHavuzu>> TeslimFirmaHavuzHaritasi::havuzlariOku() {
  // Without the organisation's code there is nothing to ask for, and the list held now is the
  // answer.
  if (orgKod_.isEmpty()) co_return havuzlar_;
  co_return co_await araci_havuzu::kurumHavuzlari(orgKod_);
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::bolgeYaz(Json arg, std::optional<int> eskiId) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  const Json r = co_await araci_havuzu::bolgeYaz(arg);
  if (!ben) co_return;
  const Json n = teslim_ortak::sayi(r);
  // Selects the region just written by the id in the answer, which is how a new region gets its
  // tab. An answer that is no number keeps eskiId. This runs inside yap, so the selection is set
  // before yap reads the pool again and draws.
  seciliId_ = n.is_number() ? std::optional<int>(bolgeNo(n)) : eskiId;
}

// Runs one write for its caller and returns whether it succeeded. On a failure nothing is read
// again and the message stands in hata_; a reload that fails after a good write still returns
// true, since the write was made.
QCoro::Task<bool> TeslimFirmaHavuzHaritasi::yap(QCoro::Task<> is, QString basari) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  hata_.clear();
  basari_.clear();
  // A counter and not a flag, because holds can overlap: hepsiniKaydet keeps its own while yap
  // takes another for the delivery area.
  ++mesgul_;
  ciz();
  bool tamam = true;
  try {
    co_await std::move(is);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    tamam = false;
    if (ben) hata_ = m.isEmpty() ? QStringLiteral("Yapılamadı.") : m;
  }
  if (!ben) co_return false;
  if (tamam) {
    // Set before the reload, since yukle draws and shows it.
    basari_ = basari;
    co_await yukle();
    if (!ben) co_return false;
  }
  --mesgul_;
  ciz();
  co_return tamam;
}

// Wraps the action of a writing button. While the panel is busy it returns an empty function,
// which bolgeDolu and bolgeCerceveli turn into a disabled button.
std::function<void()> TeslimFirmaHavuzHaritasi::yazan(std::function<void()> f) const {
  if (mesgul_ > 0) return {};
  QPointer<const TeslimFirmaHavuzHaritasi> ben(this);
  // a second press before the first redraw (a double click) finds the panel busy
  return [ben, f] {
    if (ben && ben->mesgul_ == 0) f();
  };
}

// ---------------------------------------------------------------- drawing

void TeslimFirmaHavuzHaritasi::cizPlanla() {
  // Any number of calls before control returns to the event loop give one drawing. The mark is
  // taken off before ciz, so a call made during that drawing can queue the next.
  if (planli_) return;
  planli_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        planli_ = false;
        ciz();
      },
      Qt::QueuedConnection);
}

// Rebuilds everything except the map and the three text fields, which are kept. The order matters:
// remember the focus, take the fields back, drop the old rows, build the new ones, return the
// focus.
void TeslimFirmaHavuzHaritasi::ciz() {
  // Asked first, because hiding a field or giving it a new parent takes the focus from it.
  QWidget *odak = QApplication::focusWidget();
  // the text fields live on across drawings
  for (QLineEdit *e : {yeniAdAlani_, adAlani_, kmAlani_})
    if (e->parentWidget() != this) {
      // A field still sitting in an old row would be deleted with that row.
      e->hide();
      e->setParent(this);
    }
  if (ust_) bilesenler::cikarSonraSil(ust_);
  if (alt_) bilesenler::cikarSonraSil(alt_);
  ust_ = new QWidget(this);
  alt_ = new QWidget(this);
  auto *ud = new QVBoxLayout(ust_);
  ud->setContentsMargins(0, 0, 0, 0);
  ud->setSpacing(12);
  auto *ad = new QVBoxLayout(alt_);
  ad->setContentsMargins(0, 0, 0, 0);
  ad->setSpacing(12);
  // The layout's order is the upper rows at 0, the map at 1 and the lower rows last; the map is
  // put in at 1 when it is first made.
  govde_->insertWidget(0, ust_);
  govde_->addWidget(alt_);

  const bool var = havuz_ && havuz_->var;
  if (!var) {
    // The map is hidden and not deleted, so it can be shown again when the pool comes back.
    if (harita_) harita_->hide();
    // A pool state that is not there stays on "Yükleniyor…".
    auto *o = new OkumaDurumu(nullptr, ust_);
    o->setObjectName(QStringLiteral("bolgeDurumu"));
    o->kenarlariAyarla(0, 0, 0, 0);
    // The old message is cleared first, so that a new failure is not mistaken for it.
    o->yenidenDenemeAyarla([this] {
      hata_.clear();
      bilesenler::arkada(yukle(), this);
    });
    if (!hata_.isEmpty())
      o->hata(hata_);
    else if (ilkYukleme_)
      o->yukleniyor(QStringLiteral("Harita hazırlanıyor…"));
    ud->addWidget(o);
    Q_EMIT cizildi();
    return;
  }
  auto *oz = bolgeYazisi(ozet(), Rol::ikincil, 13, ust_);
  oz->setObjectName(QStringLiteral("bolgeOzeti"));
  ud->addWidget(oz);
  ud->addWidget(sekmeSatiri(ust_));
  const auto a = aktif();
  // The actions and the overlap warning are for a region at rest. While a work panel is open they
  // are left out, and the work is saved or given up there.
  if (!calisma_ && (a || !cizilenBolgeler().empty())) {
    if (a)
      ud->addWidget(bolgeEylemleri(ust_));
    else
      ud->addWidget(
          bolgeYazisi(QStringLiteral("Firma ve kuryeleri görmek için üstten bir bölge seçin ya da haritada "
                                     "bölgeye tıklayın."),
                      Rol::ikincil, 13, ust_));
  }
  if (!calisma_ && a) {
    const QStringList c = cakisanlar();
    if (!c.isEmpty()) ud->addWidget(cakismaUyarisi(c, ust_));
  }
  if (!harita_) {
    harita_ = new HavuzBolgeHaritasi(haritaGirdisi(), this);
    govde_->insertWidget(1, harita_);
  } else {
    harita_->ayarla(haritaGirdisi());
  }
  harita_->setVisible(!haritaGizli_);
  if (calisma_) ad->addWidget(calismaPaneli(alt_));
  if (!hata_.isEmpty()) {
    auto *h = bolgeYazisi(hata_, Rol::hata, 13, alt_);
    h->setObjectName(QStringLiteral("bolgeHatasi"));
    ad->addWidget(h);
  }
  if (!basari_.isEmpty()) {
    auto *b = bolgeYazisi(basari_, Rol::markaMetni, 13, alt_);
    b->setObjectName(QStringLiteral("bolgeBasarisi"));
    ad->addWidget(b);
  }
  // Someone typing a distance goes on typing in the rebuilt row. A field that the new drawing does
  // not use is hidden and gets no focus.
  if (odak && (odak == kmAlani_ || odak == adAlani_ || odak == yeniAdAlani_) && odak->isVisible())
    odak->setFocus();
  Q_EMIT cizildi();
}

// After the region tabs comes exactly one of three things: the tab of the work begun, the form
// asking for a name, or the two buttons that start a new region.
QWidget *TeslimFirmaHavuzHaritasi::sekmeSatiri(QWidget *ust) {
  auto *satir = new QFrame(ust);
  satir->setObjectName(QStringLiteral("sekmeSatiri"));
  auto *yd = new QHBoxLayout(satir);
  yd->setContentsMargins(0, 0, 0, 0);
  auto *sol = new QWidget(satir);
  auto *akis = new ogeler::AkisDuzeni(sol, 6);
  const auto a = aktif();
  const auto sekme = [&](const QString &etiket, bool secili, std::function<void()> tikla) {
    auto *d = new QPushButton(etiket, sol);
    d->setObjectName(QStringLiteral("bolgeSekmesi"));
    d->setProperty("secili", secili);
    ogeler::rol(d, secili ? Rol::kart : Rol::duz,
                QStringLiteral("font-size:14px;padding:5px 12px;font-weight:%1;border-top-left-radius:8px;"
                               "border-top-right-radius:8px;border-bottom-left-radius:0;"
                               "border-bottom-right-radius:0;")
                    .arg(secili ? 500 : 400));
    if (tikla) connect(d, &QPushButton::clicked, d, [tikla] { tikla(); });
    akis->addWidget(d);
  };
  for (const auto &b : cizilenBolgeler()) {
    const int id = b.id;
    // The id is copied, since the press comes long after this list is gone. The press goes through
    // sekmeyeGec, which asks before an unsaved drawing is dropped.
    sekme(b.ad, !yeniSekme() && a && a->id == id, [this, id] { bilesenler::arkada(sekmeyeGec(id), this); });
  }
  if (yeniSekme()) {
    // The tab of a new region has no action: it is the one already open.
    sekme(calisma_->ad.isEmpty() ? QStringLiteral("Yeni bölge") : calisma_->ad, true, {});
  } else if (yeniFormAcik_) {
    akis->addWidget(adFormu(
        yeniAdAlani_, QStringLiteral("Bölge adı (ör. Moda)"),
        [this] {
          // The work is begun without an id, which is what makes yeniSekme true and the later save
          // a new region.
          Calisma c;
          c.ad = yeniAdAlani_->text().trimmed();
          c.il = ilkIl();
          calisma_ = c;
          yeniFormAcik_ = false;
          ciz();
        },
        [this] {
          yeniFormAcik_ = false;
          ciz();
        },
        QStringLiteral("Devam"), sol));
  } else {
    akis->addWidget(bolgeCerceveli(
        QStringLiteral("+ Bölge çiz"),
        [this] {
          // The field outlives the form, so the name of an earlier attempt has to be cleared.
          yeniAdAlani_->clear();
          yeniFormAcik_ = true;
          ciz();
        },
        sol, Rol::cizgili));
    akis->addWidget(bolgeCerceveli(
        QStringLiteral("+ İlçe seç"), [this] { ilceSecAc(QString()); }, sol, Rol::cizgili));
  }
  yd->addWidget(sol, 1);
  for (int i = 0; i < 4; ++i) {
    auto *o = new KoyulukOrnegi(i, i == koyuluk_, satir);
    connect(o, &QAbstractButton::clicked, this, [this, i] { koyulukSec(i); });
    yd->addWidget(o, 0, Qt::AlignBottom);
  }
  auto *gizle = bolgeCerceveli(
      haritaGizli_ ? QStringLiteral("▼") : QStringLiteral("▲"),
      [this] {
        haritaGizli_ = !haritaGizli_;
        ciz();
      },
      satir);
  gizle->setObjectName(QStringLiteral("haritaDugmesi"));
  gizle->setToolTip(haritaGizli_ ? QStringLiteral("Haritayı göster") : QStringLiteral("Haritayı gizle"));
  yd->addWidget(gizle, 0, Qt::AlignBottom);
  return satir;
}

void TeslimFirmaHavuzHaritasi::koyulukSec(int seviye) {
  koyuluk_ = seviye;
  ciz();
  // a level that could not be kept is only lost at the next start
  Tercihler::ortak().yaz(koyulukTercihi, seviye);
}

// Borrows one of the lasting text fields and puts it into a new row with a send and a cancel
// button. It is called again at each drawing while the form is open.
QWidget *TeslimFirmaHavuzHaritasi::adFormu(QLineEdit *alan, const QString &ipucu,
                                           std::function<void()> gonder, std::function<void()> vazgec,
                                           const QString &dugme, QWidget *ust) {
  auto *f = new QWidget(ust);
  f->setObjectName(QStringLiteral("adFormu"));
  auto *yd = new QHBoxLayout(f);
  yd->setContentsMargins(0, 0, 0, 0);
  yd->setSpacing(6);
  alan->setParent(f);
  alan->setPlaceholderText(ipucu);
  alan->setFixedWidth(176);
  ogeler::rol(alan, Rol::metin, QStringLiteral("font-size:13px;"));
  // Removes the returnPressed connection of the previous drawing; without this, Enter would send
  // once for each drawing so far. It drops all connections from the field to this panel, so
  // kmAlani_, whose textEdited is connected once in the constructor, must not be passed here.
  alan->disconnect(this);
  yd->addWidget(alan);
  alan->show();
  auto *d = bolgeDolu(dugme, gonder, f);
  d->setObjectName(QStringLiteral("adFormuDugmesi"));
  d->setEnabled(!alan->text().trimmed().isEmpty());
  connect(alan, &QLineEdit::textChanged, d, [d](const QString &m) { d->setEnabled(!m.trimmed().isEmpty()); });
  connect(alan, &QLineEdit::returnPressed, this, [alan, gonder] {
    if (!alan->text().trimmed().isEmpty()) gonder();
  });
  yd->addWidget(d);
  yd->addWidget(bolgeCerceveli(QStringLiteral("Vazgeç"), vazgec, f));
  if (!alan->hasFocus())
    QMetaObject::invokeMethod(
        alan, [alan] { alan->setFocus(); }, Qt::QueuedConnection);
  return f;
}

// Needs an active region: ciz calls it only when aktif gives one, and the name is read from it
// below without a test.
QWidget *TeslimFirmaHavuzHaritasi::bolgeEylemleri(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *akis = new ogeler::AkisDuzeni(w, 8);
  const auto a = aktif();
  akis->addWidget(bolgeCerceveli(
      QStringLiteral("Bölgeyi düzenle"),
      [this] {
        // Asked again at the press, since the regions may have been read anew after this button
        // was made.
        const auto a = aktif();
        if (!a) return;
        // Editing works on this copy. The stored region stays as it is in havuz_ until a save, so
        // giving up only has to drop the copy.
        Calisma c;
        c.bolgeId = a->id;
        c.ad = a->ad;
        c.koseler = a->cizgi;
        c.tur = a->tur;
        c.duzenAnahtari = QStringLiteral("bolge:") + QString::number(a->id);
        c.il = ilkIl();
        calisma_ = c;
        ciz();
      },
      w));
  if (adFormAcik_) {
    akis->addWidget(adFormu(
        adAlani_, QString(), yazan([this] { bilesenler::arkada(yenidenAdlandir(), this); }),
        [this] {
          adFormAcik_ = false;
          ciz();
        },
        QStringLiteral("Kaydet"), w));
  } else {
    const QString ad = a->ad;
    akis->addWidget(bolgeCerceveli(
        QStringLiteral("Adı değiştir"),
        [this, ad] {
          adAlani_->setText(ad);
          adFormAcik_ = true;
          ciz();
        },
        w));
  }
  akis->addWidget(bolgeCerceveli(QStringLiteral("Sil"), yazan([this] { bilesenler::arkada(sil(), this); }), w,
                                 Rol::tehlikeCizgi));
  return w;
}

// Needs an active region as well; adlar holds the names found by cakisanlar.
QWidget *TeslimFirmaHavuzHaritasi::cakismaUyarisi(const QStringList &adlar, QWidget *ust) {
  auto *kutu = new QFrame(ust);
  kutu->setObjectName(QStringLiteral("cakismaUyarisi"));
  ogeler::rol(kutu, Rol::uyariKutusu, QStringLiteral("border-radius:4px;padding:8px;"));
  auto *yd = new QHBoxLayout(kutu);
  yd->setContentsMargins(8, 8, 8, 8);
  QStringList tirnakli;
  for (const QString &a : adlar) tirnakli << bolgeAlintisi(a);
  const auto a = aktif();
  auto *l = new QLabel(bolgeAlintisi(a->ad) + QStringLiteral(" bölgesi ") +
                           tirnakli.join(QStringLiteral(", ")) + QStringLiteral(" ile üst üste biniyor."),
                       kutu);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setObjectName(QStringLiteral("cakismaMetni"));
  ogeler::rol(l, Rol::uyari, QStringLiteral("font-size:13px;"));
  yd->addWidget(l, 1);
  auto *d = bolgeDolu(QStringLiteral("Çakışanı düzelt"), yazan([this] {
                        const auto a = aktif();
                        if (!a) return;
                        // Saves the stored outline unchanged: bolgeKaydet cuts it at the
                        // neighbours, and that is the whole repair. calisma_ stays empty, so no
                        // panel opens and the cut is written without a look at it first.
                        Calisma c;
                        c.bolgeId = a->id;
                        c.ad = a->ad;
                        c.koseler = a->cizgi;
                        c.tur = a->tur;
                        bilesenler::arkada(bolgeKaydet(c), this);
                      }),
                      kutu);
  d->setObjectName(QStringLiteral("cakismayiDuzelt"));
  yd->addWidget(d);
  return kutu;
}

// ---------------------------------------------------------------- tabs and actions

QCoro::Task<bool> TeslimFirmaHavuzHaritasi::birakilsinMi() {
  // True means the work may be dropped. Nothing is asked when no region is being worked on or no
  // corner is drawn.
  if (!calisma_ || calisma_->mod != u"bolge" || calisma_->koseler.empty()) co_return true;
  const Calisma c = *calisma_;
  if (c.bolgeId)
    for (const auto &b : cizilenBolgeler())
      if (b.id == *c.bolgeId) {
        // A stored region opened for editing but with the same corners as before is let go without
        // a question.
        if (bolgeCizgiMetni(b.cizgi) == bolgeCizgiMetni(c.koseler)) co_return true;
        break;
      }
  const QString soru =
      bolgeAlintisi(c.ad) + QStringLiteral(" çizimi kaydedilmedi. Kaydetmeden bırakılsın mı?");
  const QString evet = QStringLiteral("Bırak");
  const bool cevap = co_await bilesenler::onayIste(this, soru, evet, true);
  co_return cevap;
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::sekmeyeGec(int id) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  const bool evet = co_await birakilsinMi();
  // The state changes only after a yes, so a no leaves the drawing and its tab as they were. An
  // open rename form is closed too, since it held the name of the region left behind.
  if (!ben || !evet) co_return;
  calisma_.reset();
  adFormAcik_ = false;
  seciliId_ = id;
  ciz();
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::yenidenAdlandir() {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  const auto a = aktif();
  if (!a) co_return;
  const QString yeni = adAlani_->text().trimmed();
  const Json arg = bolgeYazArg(kurum_, a->id, yeni, a->cizgi, a->tur);
  // cevapsiz drops the answer because yap takes a task without a result. The id does not change in
  // a rename, so seciliId_ needs no new value.
  auto is = cevapsiz(araci_havuzu::bolgeYaz(arg));
  const QString basari = QStringLiteral("Bölgenin adı ") + bolgeAlintisi(yeni) + QStringLiteral(" oldu.");
  co_await yap(std::move(is), basari);
  if (!ben) co_return;
  // The form closes after a failure as well; the message then stands in hata_.
  adFormAcik_ = false;
  ciz();
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::sil() {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  const auto a = aktif();
  if (!a) co_return;
  const QString soru = bolgeAlintisi(a->ad) + QStringLiteral(" bölgesi silinsin mi?");
  const QString sil = QStringLiteral("Sil");
  const bool evet = co_await bilesenler::onayIste(this, soru, sil, true);
  // Another write may have begun while the question was open, so the busy count is looked at again
  // here. a is the copy taken before the question, so the region named in it is the one deleted.
  if (!ben || !evet || mesgul_ > 0) co_return;
  const Json arg = bolgeSilArg(kurum_, a->id);
  auto is = araci_havuzu::bolgeSil(arg);
  const QString basari = bolgeAlintisi(a->ad) + QStringLiteral(" bölgesi silindi.");
  co_await yap(std::move(is), basari);
}

// ---------------------------------------------------------------- work panel

void TeslimFirmaHavuzHaritasi::kapat() {
  // Drops the working copy, with the delivery draft in it, without asking. seciliId_ was kept, so
  // a region that was being edited shows its stored outline again.
  calisma_.reset();
  ciz();
}

void TeslimFirmaHavuzHaritasi::koselerDegisti(Cokgen k) {
  // The map may still report a change after the work was closed; it is ignored then.
  if (!calisma_) return;
  calisma_->koseler = std::move(k);
  ciz();
}

// Needs calisma_. The mode is tested before the part under edit, because a district choice has no
// outline yet for either of the other two panels.
QWidget *TeslimFirmaHavuzHaritasi::calismaPaneli(QWidget *ust) {
  auto *kutu = new QFrame(ust);
  kutu->setObjectName(QStringLiteral("calismaPaneli"));
  ogeler::rol(kutu, Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *dz = new QVBoxLayout(kutu);
  dz->setContentsMargins(12, 12, 12, 12);
  dz->setSpacing(8);
  if (calisma_->mod == u"ilceSec")
    dz->addWidget(ilcePaneli(kutu));
  else if (calisma_->duzenlenen == u"teslim")
    dz->addWidget(teslimPaneli(kutu));
  else
    dz->addWidget(bolgePaneli(kutu));
  return kutu;
}

QWidget *TeslimFirmaHavuzHaritasi::bicimSecici(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *yd = new QHBoxLayout(w);
  yd->setContentsMargins(0, 0, 0, 0);
  yd->setSpacing(6);
  const bool teslim = calisma_->duzenlenen == u"teslim";
  const auto secenek = [&](const QString &etiket, bool secili, std::function<void()> f) {
    // The chosen option gets an action that does nothing, not an empty function: an empty one
    // would show it disabled.
    auto *d = secili ? bolgeDolu(
                           etiket, [] {}, w)
                     : bolgeCerceveli(etiket, f, w);
    d->setObjectName(QStringLiteral("bicimSecici"));
    yd->addWidget(d);
  };
  secenek(QStringLiteral("Bölge sınırı"), !teslim, [this] {
    if (!calisma_) return;
    calisma_->duzenlenen = QStringLiteral("bolge");
    ciz();
  });
  // Goes through teslimTaslagi, which makes the draft if there is none before it switches over.
  secenek(QStringLiteral("Teslim alanı"), teslim, [this] { teslimTaslagi(); });
  yd->addStretch(1);
  return w;
}

// Shared by the region and the delivery panel. eylem is given the complete new corner list. The
// buttons hold the corners of this drawing, which is right because each change draws them anew;
// with no corners both are disabled, so pop_back has one to remove.
void TeslimFirmaHavuzHaritasi::koseDugmeleri(QLayout *satir, const Cokgen &k,
                                             std::function<void(Cokgen)> eylem, QWidget *ust) {
  auto *sayi = bolgeYazisi(QString::number(k.size()) + QStringLiteral(" köşe"), Rol::ikincil, 13, ust);
  sayi->setObjectName(QStringLiteral("koseSayisi"));
  sayi->setWordWrap(false);
  satir->addWidget(sayi);
  satir->addWidget(bolgeCerceveli(QStringLiteral("Son köşeyi geri al"),
                             k.empty() ? std::function<void()>() : [k, eylem] {
                               Cokgen y = k;
                               y.pop_back();
                               eylem(std::move(y));
                             },
                             ust));
  satir->addWidget(bolgeCerceveli(
      QStringLiteral("Temizle"), k.empty() ? std::function<void()>() : [eylem] { eylem({}); }, ust));
}

QWidget *TeslimFirmaHavuzHaritasi::bolgePaneli(QWidget *ust) {
  // The reference serves only while the panel is built. The handlers run later, when calisma_ may
  // be empty or replaced, so they use the member.
  const Calisma &c = *calisma_;
  auto *w = new QWidget(ust);
  auto *dz = new QVBoxLayout(w);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  dz->addWidget(bicimSecici(w));
  auto *aciklama = new QLabel(
      QStringLiteral("<b>") + c.ad.toHtmlEscaped() +
          QStringLiteral(
              "</b> — haritaya tıklayarak köşe ekleyin (bölge en yakın kenardan büyür), köşeyi "
              "sürükleyin, köşeye çift tıklayarak silin; kenar ortasındaki soluk noktayı sürükleyince "
              "yeni köşe olur. Başka bölgenin üstüne binen kısım kaydederken kesilir, bölge onun "
              "sınırından devam eder."),
      w);
  aciklama->setTextFormat(Qt::RichText);
  aciklama->setWordWrap(true);
  ogeler::rol(aciklama, Rol::metin, QStringLiteral("font-size:13px;"));
  dz->addWidget(aciklama);
  if (c.koseler.size() > 2) {
    const double alan = teslim_geometri::cokgenAlanKm2(c.koseler);
    const Json sinirAlan = havuz_ ? havuz_->alanSiniri : Json();
    const double limit = bolgeSayisi(sinirAlan);
    const bool cizim = c.tur == u"cizim";
    QString ek = cizim && limit > 0
                     ? QStringLiteral(" (en çok ") + teslim_ortak::yazi(sinirAlan) + QStringLiteral(")")
                     : QStringLiteral(" (ilçe sınırı)");
    auto *l = bolgeYazisi(para::sayiTr(alan, 1, 1) + QStringLiteral(" km²") + ek,
                          cizim && limit > 0 && alan > limit ? Rol::hata : Rol::ikincil, 13, w);
    // The red colour only warns: a drawn region of 62.3 km² under a limit of 50 is shown red but
    // Kaydet stays enabled. A region taken from a district is not measured against the limit here.
    l->setObjectName(QStringLiteral("alanSatiri"));
    dz->addWidget(l);
  }
  auto *satir = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  koseDugmeleri(
      akis, c.koseler, [this](Cokgen k) { koselerDegisti(std::move(k)); }, satir);
  akis->addWidget(bolgeCerceveli(
      QStringLiteral("Çakışanı düzelt"),
      c.koseler.size() > 2 ? std::function<void()>([this] { uydur(); }) : std::function<void()>(), satir,
      Rol::cizgili));
  auto *kaydet = bolgeDolu(QStringLiteral("Kaydet"), yazan([this] {
                             // The work is passed by value, so the save goes on with the outline
                             // as it was at the press.
                             if (calisma_) bilesenler::arkada(hepsiniKaydet(*calisma_), this);
                           }),
                           satir);
  kaydet->setObjectName(QStringLiteral("bolgeKaydet"));
  akis->addWidget(kaydet);
  // Offered only for a new region drawn by hand. The name goes over to the district choice, the
  // corners do not.
  if (!c.bolgeId && c.tur == u"cizim")
    akis->addWidget(bolgeCerceveli(
        QStringLiteral("İlçe seçerek belirle"), [this] { ilceSecAc(calisma_ ? calisma_->ad : QString()); },
        satir, Rol::cizgili));
  akis->addWidget(bolgeCerceveli(
      QStringLiteral("Vazgeç"), [this] { kapat(); }, satir));
  dz->addWidget(satir);
  return w;
}

// Cuts the working copy at its neighbours without writing anything, so the result can be looked at
// before Kaydet.
void TeslimFirmaHavuzHaritasi::uydur() {
  if (!calisma_) return;
  hata_.clear();
  const auto s = teslim_geometri::digerlerineUydur(calisma_->koseler, komsuCizgileri(calisma_->bolgeId));
  // No result means that the neighbours cover the whole outline. The drawing is left as it was.
  if (!s) {
    hata_ = QStringLiteral("Bu alan tamamen başka bölgelerin içinde.");
    ciz();
    return;
  }
  const double fark =
      std::abs(teslim_geometri::cokgenAlanKm2(*s) - teslim_geometri::cokgenAlanKm2(calisma_->koseler));
  // Less than 0.001 km², which is 1000 m², counts as no overlap. The comparison is by area because
  // the corners may come back in another form even when nothing was cut.
  basari_ = fark > 0.001 ? QStringLiteral("Çakışan kısım kesildi; kontrol edip Kaydet'e basın.")
                         : QStringLiteral("Çakışma yok.");
  calisma_->koseler = *s;
  ciz();
}

// Takes the work by value and does not need calisma_, which is how the overlap warning can use it
// too. Name and corner count are checked before anything is sent.
QCoro::Task<> TeslimFirmaHavuzHaritasi::bolgeKaydet(Calisma c) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  hata_.clear();
  ciz();
  const QString ad = c.ad.trimmed();
  if (ad.isEmpty()) {
    hata_ = QStringLiteral("Bölgenin adını yazın.");
    ciz();
    co_return;
  }
  if (c.koseler.size() < 3) {
    hata_ = QStringLiteral("En az 3 köşe çizin.");
    ciz();
    co_return;
  }
  ++mesgul_;
  ciz();  // the writing buttons off while the pools are read again
  try {
    auto h = co_await havuzlariOku();
    // The other pools are read again so that the cut uses their present borders. This pool's own
    // regions come from havuz_ as last read.
    if (ben) havuzlar_ = std::move(h);
  } catch (...) {  // the list read before stays
  }
  if (!ben) co_return;
  // Released here because yap counts for itself; nothing is awaited in between, so no press can
  // slip in.
  --mesgul_;
  const auto s = teslim_geometri::digerlerineUydur(c.koseler, komsuCizgileri(c.bolgeId));
  if (!s) {
    hata_ = QStringLiteral("Bu alan tamamen başka bölgelerin içinde.");
    ciz();
    co_return;
  }
  const double kesik =
      std::abs(teslim_geometri::cokgenAlanKm2(*s) - teslim_geometri::cokgenAlanKm2(c.koseler));
  const QString basari =
      bolgeAlintisi(ad) + QStringLiteral(" bölgesi kaydedildi") +
      (kesik > 0.01 ? QStringLiteral("; diğer bölgelerin üstüne binen kısım kesildi, sınırları birleştirildi")
                    : QString()) +
      QLatin1Char('.');
  const Json arg = bolgeYazArg(kurum_, c.bolgeId, ad, *s, c.tur);
  const std::optional<int> eskiId = c.bolgeId;
  auto is = bolgeYaz(arg, eskiId);
  const bool tamam = co_await yap(std::move(is), basari);
  // A failed write keeps the work with its drawing, so that nothing drawn is lost.
  if (!ben || !tamam) co_return;
  // yap has already reloaded the pool and bolgeYaz has set seciliId_, so dropping the work leaves
  // the saved region as the active tab.
  calisma_.reset();
  ciz();
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::hepsiniKaydet(Calisma c) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  if (mesgul_ > 0) co_return;
  ++mesgul_;  // held until the region is written: a second press saves nothing
  // The delivery area is written only if the draft was changed; opening its panel alone does not
  // count as a change.
  if (c.teslim && c.teslim->degisti) {
    const bool devam = co_await teslimKaydet(c);
    if (!ben) co_return;
    // A distance that is no number or an outline of one or two corners stops the save here, before
    // the region is written.
    if (!devam) {
      --mesgul_;
      ciz();
      co_return;
    }
  }
  --mesgul_;
  co_await bolgeKaydet(c);
}

// ---------------------------------------------------------------- delivery area

void TeslimFirmaHavuzHaritasi::teslimTaslagi() {
  if (!calisma_) return;
  // The draft is made once for each work. Switching between border and delivery area keeps what
  // was changed in it.
  if (!calisma_->teslim) {
    Teslim t;
    const Json km = havuz_ && havuz_->teslimKm ? *havuz_->teslimKm : Json();
    const double x = bolgeSayisi(km);
    const bool kayitli = havuz_ && havuz_->teslimCizgi;
    t.km = havuz_ && havuz_->teslimKm ? teslim_ortak::yazi(km) : QString();
    // A stored outline comes first; without one the shape is made from the stored distance around
    // the corners under edit; without a distance, or with fewer than three corners, the draft
    // starts empty.
    if (kayitli) {
      t.koseler = teslim_havuz_alan::koselereCevir(*havuz_->teslimCizgi);
    } else if (x > 0 && calisma_->koseler.size() >= 3) {
      const auto s = teslim_geometri::teslimSekli({calisma_->koseler}, x);
      if (s) t.koseler = *s;
    }
    // Only a shape made from the distance may be made anew when the distance changes. A stored
    // outline may have been drawn by hand, so typing does not replace it.
    t.otomatik = !kayitli;
    calisma_->teslim = t;
  }
  kmAlani_->setText(calisma_->teslim->km);
  calisma_->duzenlenen = QStringLiteral("teslim");
  ciz();
}

// An empty optional leaves its value alone. A dragged corner passes (corners, none, false),
// rebuilding passes (shape, none, true) and removing the limit passes (empty, "", true). Each call
// marks the draft as changed, so hepsiniKaydet will write it.
void TeslimFirmaHavuzHaritasi::teslimDegis(Cokgen koseler, std::optional<QString> km,
                                           std::optional<bool> otomatik) {
  if (!calisma_) return;
  if (!calisma_->teslim) calisma_->teslim = Teslim{};
  Teslim &t = *calisma_->teslim;
  if (km) t.km = *km;
  t.koseler = std::move(koseler);
  if (otomatik) t.otomatik = *otomatik;
  t.degisti = true;
  ciz();
}

void TeslimFirmaHavuzHaritasi::kmYazildi(const QString &metin) {
  if (!calisma_) return;
  QString m = metin;
  // "1,5" becomes "1.5" before it is read. The draft keeps the form with the dot, while the field
  // keeps what was typed.
  m.replace(QLatin1Char(','), QLatin1Char('.'));
  const double v = bolgeOndalik(m);
  const Teslim t = calisma_->teslim.value_or(Teslim{});
  Cokgen k = t.koseler;
  // An automatic shape follows the typing: it is made anew for a distance above 0 and emptied for
  // text that does not read. Corners set by hand stay, and since they win over the distance in
  // havuzTeslimArg, only the text changes then.
  if (t.otomatik) {
    k.clear();
    if (v > 0 && calisma_->koseler.size() >= 3) {
      const auto s = teslim_geometri::teslimSekli({calisma_->koseler}, v);
      if (s) k = *s;
    }
  }
  if (!calisma_->teslim) calisma_->teslim = Teslim{};
  Teslim &y = *calisma_->teslim;
  y.km = m;
  y.koseler = std::move(k);
  y.degisti = true;
  // drawn after the key press has ended: the field is moved into the new row
  cizPlanla();
}

QWidget *TeslimFirmaHavuzHaritasi::teslimPaneli(QWidget *ust) {
  const Calisma &c = *calisma_;
  // A copy, or an empty draft if there is none, so the panel can be built in either case.
  const Teslim t = c.teslim.value_or(Teslim{});
  auto *w = new QWidget(ust);
  auto *dz = new QVBoxLayout(w);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  dz->addWidget(bicimSecici(w));
  dz->addWidget(bolgeYazisi(
      QStringLiteral("Teslim alanı: teslim adresi bu alanın dışındaki paket havuza açılmaz, firmanın "
                     "kendi kuryelerinde kalır. Km yazınca bölgenin çevresinde o kadar paylı bir şekil "
                     "oluşur; denize ya da otoban dışına sarkan yerleri köşeleri sürükleyerek içeri "
                     "çekin."),
      Rol::metin, 13, w));
  auto *kmSatiri = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(kmSatiri, 8);
  auto *once = bolgeYazisi(QStringLiteral("Bölge dışına en çok"), Rol::metin, 13, kmSatiri);
  once->setWordWrap(false);
  akis->addWidget(once);
  // The lasting field moves into this row; ciz then gives it the focus back if it had it.
  kmAlani_->setParent(kmSatiri);
  akis->addWidget(kmAlani_);
  kmAlani_->show();
  auto *sonra = bolgeYazisi(QStringLiteral("km"), Rol::metin, 13, kmSatiri);
  sonra->setWordWrap(false);
  akis->addWidget(sonra);
  // A shape needs both a distance above 0 and a region of at least three corners to grow around.
  const bool uretilir = bolgeOndalik(t.km) > 0 && c.koseler.size() > 2;
  akis->addWidget(bolgeCerceveli(QStringLiteral("Km'ye göre yeniden oluştur"),
                                 uretilir ? std::function<void()>([this] {
                                   if (!calisma_) return;
                                   const double v =
                                       bolgeOndalik(calisma_->teslim ? calisma_->teslim->km : QString());
                                   const auto s = teslim_geometri::teslimSekli({calisma_->koseler}, v);
                                   // Setting otomatik makes the shape follow the typed distance
                                   // again, also after corners were moved by hand. If no shape
                                   // comes out, the outline is emptied.
                                   teslimDegis(s ? *s : Cokgen{}, std::nullopt, true);
                                 })
                                          : std::function<void()>(),
                                 kmSatiri));
  akis->addWidget(bolgeCerceveli(
      QStringLiteral("Teslim sınırını kaldır"),
      [this] {
        // The field has to be cleared by hand because ciz does not write into it. The empty
        // string, unlike an empty optional, clears the distance in the draft too, so null is sent
        // for both values at the next save.
        kmAlani_->clear();
        teslimDegis({}, QString(), true);
      },
      kmSatiri, Rol::tehlikeCizgi));
  dz->addWidget(kmSatiri);
  auto *satir = new QWidget(w);
  auto *akis2 = new ogeler::AkisDuzeni(satir, 8);
  koseDugmeleri(
      akis2, t.koseler, [this](Cokgen k) { teslimDegis(std::move(k), std::nullopt, false); }, satir);
  auto *kaydet = bolgeDolu(QStringLiteral("Kaydet"), yazan([this] {
                             if (calisma_) bilesenler::arkada(hepsiniKaydet(*calisma_), this);
                           }),
                           satir);
  kaydet->setObjectName(QStringLiteral("bolgeKaydet"));
  akis2->addWidget(kaydet);
  akis2->addWidget(bolgeCerceveli(
      QStringLiteral("Vazgeç"), [this] { kapat(); }, satir));
  dz->addWidget(satir);
  return w;
}

QCoro::Task<bool> TeslimFirmaHavuzHaritasi::teslimKaydet(Calisma c) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  // Needs a draft in c; hepsiniKaydet tests that before it calls.
  const Teslim t = *c.teslim;
  const QString km = t.km.trimmed();
  Json kmDegeri;
  if (!km.isEmpty()) {
    kmDegeri = teslim_ilan_ayarlari::sayiGirdi(km);
    // An empty distance is allowed and stays null. Any other text must read as a number, even when
    // an outline is there and the distance would not be sent.
    if (!kmDegeri.is_number()) {
      hata_ = QStringLiteral("Km bir sayı olmalı.");
      ciz();
      co_return false;
    }
  }
  // No corners at all is fine, since the distance alone or no limit is then meant. One or two are
  // refused because havuzTeslimArg would drop them without a word.
  if (!t.koseler.empty() && t.koseler.size() < 3) {
    hata_ = QStringLiteral("Teslim alanı için en az 3 köşe çizin ya da Temizle düğmesine basın.");
    ciz();
    co_return false;
  }
  const Json arg = havuzTeslimArg(kurum_, kmDegeri, t.koseler);
  auto is = araci_havuzu::teslimKaydet(arg);
  const QString basari = QStringLiteral("Teslim alanı kaydedildi.");
  const bool tamam = co_await yap(std::move(is), basari);
  // written: a later retry of the region alone does not write it again
  if (ben && tamam && calisma_ && calisma_->teslim) calisma_->teslim->degisti = false;
  co_return true;
}

// ---------------------------------------------------------------- district outline

void TeslimFirmaHavuzHaritasi::ilceSecAc(const QString &ad) {
  // A fresh work replaces the one that was open; only the name is carried over by the caller.
  Calisma c;
  c.mod = QStringLiteral("ilceSec");
  c.ad = ad;
  c.il = ilkIl();
  calisma_ = c;
  ciz();
  // The provinces are kept once read. A failed read leaves iller_ empty, so opening the choice
  // again tries anew.
  if (!iller_) bilesenler::arkada(illeriOku(), this);
  bilesenler::arkada(ilceleriOku(ilkIl()), this);
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::illeriOku() {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  QStringList l;
  try {
    l = co_await IlIlce::iller();
  } catch (...) {
    if (!ben) co_return;
    hata_ = QStringLiteral("İl / ilçe listesi yüklenemedi.");
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // A set list, not its length, is what makes ilcePaneli show the boxes in place of the loading
  // text.
  iller_ = l;
  ciz();
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::ilceleriOku(QString il) {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  QStringList l;
  try {
    l = co_await IlIlce::ilceler(il);
  } catch (...) {  // the district box keeps what it holds
    co_return;
  }
  if (!ben) co_return;
  ilceler_ = l;
  ciz();
}

QWidget *TeslimFirmaHavuzHaritasi::ilcePaneli(QWidget *ust) {
  const Calisma &c = *calisma_;
  auto *w = new QWidget(ust);
  auto *dz = new QVBoxLayout(w);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(6);
  auto *satir = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  if (!iller_) {
    auto *l = bolgeYazisi(QStringLiteral("İl / ilçe listesi yükleniyor..."), Rol::ikincil, 13, satir);
    l->setWordWrap(false);
    akis->addWidget(l);
  } else {
    auto *il = new QComboBox(satir);
    il->setObjectName(QStringLiteral("ilSecimi"));
    ogeler::rol(il, Rol::metin, QStringLiteral("font-size:13px;"));
    il->addItems(*iller_);
    // A province that is not in the list gives -1, which shows the box with nothing chosen.
    il->setCurrentIndex(int(iller_->indexOf(c.il)));
    // activated is sent only for a choice by the user, so setting the index while building the box
    // starts no new read.
    connect(il, &QComboBox::activated, this, [this, il](int i) {
      if (i < 0 || !calisma_) return;
      const QString secilen = il->itemText(i);
      calisma_->il = secilen;
      calisma_->ilce.clear();
      // The districts belong to the old province. They are emptied before the drawing, so none of
      // them can be picked while the new list is on its way.
      ilceler_.clear();
      ciz();
      bilesenler::arkada(ilceleriOku(secilen), this);
    });
    akis->addWidget(il);
    auto *ilce = new QComboBox(satir);
    ilce->setObjectName(QStringLiteral("ilceSecimi"));
    ogeler::rol(ilce, Rol::metin, QStringLiteral("font-size:13px;"));
    ilce->addItem(QStringLiteral("İlçe seçin"));
    ilce->addItems(ilceler_);
    // Entry 0 is the prompt, so a district's place in the list is moved by one: the third, index
    // 2, is entry 3. A district not in the list gives -1 and so lands on the prompt.
    ilce->setCurrentIndex(c.ilce.isEmpty() ? 0 : std::max(0, int(ilceler_.indexOf(c.ilce)) + 1));
    connect(ilce, &QComboBox::activated, this, [this, ilce](int i) {
      if (!calisma_) return;
      // Choosing the prompt clears the district, which disables the button below.
      calisma_->ilce = i <= 0 ? QString() : ilce->itemText(i);
      ciz();
    });
    akis->addWidget(ilce);
    auto *al = bolgeDolu(
        c.sinirAliniyor ? QStringLiteral("Sınır alınıyor...") : QStringLiteral("İlçenin tamamını seç"),
        !c.ilce.isEmpty() && !c.sinirAliniyor
            ? std::function<void()>([this] { bilesenler::arkada(sinirGetir(), this); })
            : std::function<void()>(),
        satir);
    al->setObjectName(QStringLiteral("ilceSinirAl"));
    akis->addWidget(al);
  }
  akis->addWidget(bolgeCerceveli(
      QStringLiteral("Vazgeç"), [this] { kapat(); }, satir));
  dz->addWidget(satir);
  dz->addWidget(
      bolgeYazisi(QStringLiteral("İlçenin sınırı haritaya gelir; kaydetmeden önce köşeleri sürükleyerek "
                                 "değiştirebilirsiniz."),
                  Rol::ikincil, 12, w));
  return w;
}

QCoro::Task<> TeslimFirmaHavuzHaritasi::sinirGetir() {
  QPointer<TeslimFirmaHavuzHaritasi> ben(this);
  if (!calisma_) co_return;
  hata_.clear();
  calisma_->sinirAliniyor = true;
  ciz();
  // Copied before the wait: outline, name and key then belong to the district that was asked for,
  // whatever the boxes show by the time the answer comes.
  const QString il = calisma_->il, ilce = calisma_->ilce;
  isletme_ayar_alan::Halka h;
  try {
    h = co_await isletme_ayar_alan::sinirAl(il, ilce);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m.isEmpty() ? QStringLiteral("İlçe sınırı alınamadı.") : m;
    // The work may have been given up during the wait, so it is tested before the mark is taken
    // off. Taking it off makes the button usable for another try.
    if (calisma_) calisma_->sinirAliniyor = false;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  const QString oncekiAd = calisma_ ? calisma_->ad : QString();
  Calisma c;
  // A name typed before is kept; otherwise the district's name is used.
  c.ad = !oncekiAd.isEmpty() ? oncekiAd : buyukHarfBas(ilce);
  c.koseler = Cokgen(h.begin(), h.end());
  // This type exempts the outline from the red area warning and hides the offer to choose a
  // district. The work has no id, so Kaydet will store it as a new region; until then the outline
  // exists only in calisma_ and can be edited like a drawn one.
  c.tur = QStringLiteral("ilce");
  c.duzenAnahtari = QStringLiteral("ilce:") + il + QLatin1Char(':') + ilce;
  c.il = ilkIl();
  calisma_ = c;
  ciz();
}
