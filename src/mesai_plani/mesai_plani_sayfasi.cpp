/*
 * Runs the page where a business plans the weekly working hours of its couriers, kitchen staff or
 * floor staff. Answers from background reads and live streams, along with the user's picks, are
 * put into d_ and a few members beside it, and then a redraw is requested; ciz() rebuilds the
 * visible parts from that state. Edits to a person's week go to ProgramTaslagi as drafts and come
 * back through its change signal, until _gonder publishes them person by person. The courier page
 * follows its people and programs with streams, while the staff pages read their list again each
 * minute. Coroutines that wait for a write check that the page still exists before touching it
 * again.
 */
#include "mesai_plani/mesai_plani_sayfasi.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "mesai_plani/donusumlu_vardiya.h"
#include "mesai_plani/ekip_vardiya.h"
#include "mesai_plani/mesai_plani_arka.h"
#include "mesai_plani/mesai_plani_ogeleri.h"
#include "mesai_plani/mesai_plani_ozet.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/tercihler.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye.h"
#include "veri/kurye_islemleri.h"
#include "zemvar/deger.h"
#include "zemvar/il_ilce.h"
#include "zemvar/metin.h"

using namespace mesai_plani;

namespace {

// Serves twice in kisileriCiz: the search field appears once there are more than 30 people, and
// unpicked people get chips only while picked and unpicked together stay within 30.
constexpr int kCipSiniri = 30;
// 36 hours, added to the start of the last shown day in _oturumlariYukle. The read therefore runs
// 12 hours past that day's end, so a shift that begins late on the last day and goes on after
// midnight still falls in the range.
constexpr qint64 kSonGeceMs = 129600000;

// The month is clamped to 1..12 before it indexes the table, so a failed toInt(), which gives 0,
// yields "Ocak" and 13 would yield "Aralık" instead of reading outside the array.
QString planAyAdi(int ay) {
  static const char *adlar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  return QString::fromUtf8(adlar[std::clamp(ay, 1, 12) - 1]);
}

// Lower case by Unicode's simple mapping, so that "ibr" finds "İbrahim".
QString planKucuk(const QString &s) {
  QString k = s;
  // Qt keeps "İ" as it is letter by letter (its full mapping adds a combining
  // dot); the simple mapping of UnicodeData gives "i".
  for (QChar &c : k) c = c.unicode() == 0x0130 ? QChar(u'i') : QChar(QChar::toLower(c.unicode()));
  return k;
}

}  // namespace

// The live streams of one person. The destructor cancels them, so erasing the entry from
// programAbonelikleri_ is enough to stop listening. The streams ek and kesik are opened only for
// people of tur "yan" and stay null for others, hence the null checks.
struct MesaiPlaniSayfasi::KisiDinleyicileri {
  std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> program;
  std::unique_ptr<PaketAkisi<std::optional<Donusum>>> donusum;
  std::unique_ptr<PaketAkisi<Araliklar>> ek;
  std::unique_ptr<PaketAkisi<Araliklar>> kesik;
  ~KisiDinleyicileri() {
    if (program) program->iptal();
    if (donusum) donusum->iptal();
    if (ek) ek->iptal();
    if (kesik) kesik->iptal();
  }
};

// Builds the fixed frame first and starts the loads afterwards, because the answers are drawn into
// widgets made here. The rows for people, actions and navigation start empty and are filled by
// ciz().
MesaiPlaniSayfasi::MesaiPlaniSayfasi(QString f, QString grup, QWidget *ustBaslik, Eylemler eylemler,
                                     QWidget *ust)
    : QWidget(ust), f_(std::move(f)), grup_(std::move(grup)), eylemler_(std::move(eylemler)) {
  setObjectName(QStringLiteral("mesaiPlaniSayfasi"));
  d_.kuryeSayfasi = kuryeSayfasi();
  d_.bugun = mesai::turkiyeGunu();
  // A zero-interval single-shot timer gathers redraw requests: several changes within one turn of
  // the event loop lead to a single ciz() when control returns to the loop.
  cizimZamanlayici_ = new QTimer(this);
  cizimZamanlayici_->setSingleShot(true);
  cizimZamanlayici_->setInterval(0);
  connect(cizimZamanlayici_, &QTimer::timeout, this, &MesaiPlaniSayfasi::ciz);
  // Each kind of load has its own slot, created before the first load below uses it. Loads that
  // share a slot belong together, such as the repeated reads of worked shifts for different pages.
  for (bilesenler::Arkada **a : {&depoOkuma_, &saatOkuma_, &paketYukOkuma_, &ekipYukOkuma_, &disOkuma_,
                                 &kurumOkuma_, &calisanOkuma_, &oturumOkuma_})
    *a = new bilesenler::Arkada(this);

  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);
  auto *icerik = new QWidget(kaydirma);
  kaydirma->setWidget(icerik);
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(0);

  // 1. Title and opening hours.
  auto *baslikSatiri = new QWidget(icerik);
  auto *bs = new ogeler::AkisDuzeni(baslikSatiri, 8);
  // The heading widget is optional. Reparenting it to the title row makes this page its owner, so
  // it is deleted with the page.
  if (ustBaslik) {
    ustBaslik->setParent(baslikSatiri);
    bs->addWidget(ustBaslik);
  }
  baslik_ = new QLabel(baslikSatiri);
  baslik_->setObjectName(QStringLiteral("mesaiBaslik"));
  baslik_->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
  bs->addWidget(baslik_);
  bs->addWidget(new QLabel(QStringLiteral("Açılış"), baslikSatiri));
  // Each box passes only its own end of the day and std::nullopt for the other, so typing an
  // opening hour leaves the closing hour in saatGirdisi_ as it was.
  acilis_ = new EkipSaatKutusu(
      saatGirdisi_.acilis, [this](const QString &t) { _saatGirdisiAyarla(t, std::nullopt); }, false, 64,
      baslikSatiri);
  acilis_->setObjectName(QStringLiteral("acilis"));
  bs->addWidget(acilis_);
  bs->addWidget(new QLabel(QStringLiteral("kapanış"), baslikSatiri));
  kapanis_ = new EkipSaatKutusu(
      saatGirdisi_.kapanis, [this](const QString &t) { _saatGirdisiAyarla(std::nullopt, t); }, false, 64,
      baslikSatiri);
  kapanis_->setObjectName(QStringLiteral("kapanis"));
  bs->addWidget(kapanis_);
  saatKaydet_ = new QPushButton(QStringLiteral("Kaydet"), baslikSatiri);
  saatKaydet_->setObjectName(QStringLiteral("saatKaydet"));
  ogeler::rol(saatKaydet_, ogeler::Rol::birincil);
  connect(saatKaydet_, &QPushButton::clicked, this, [this] { bilesenler::arkada(_saatleriKaydet(), this); });
  bs->addWidget(saatKaydet_);
  d->addWidget(baslikSatiri);
  d->addSpacing(10);

  // 2. People, 3. actions, 4. message.
  kisiler_ = new QWidget(icerik);
  kisiler_->setObjectName(QStringLiteral("kisiSatiri"));
  new ogeler::AkisDuzeni(kisiler_, 6);
  d->addWidget(kisiler_);
  d->addSpacing(8);
  eylemSatiri_ = new QWidget(icerik);
  eylemSatiri_->setObjectName(QStringLiteral("eylemSatiri"));
  new ogeler::AkisDuzeni(eylemSatiri_, 6);
  d->addWidget(eylemSatiri_);
  mesajEtiketi_ = new QLabel(icerik);
  mesajEtiketi_->setObjectName(QStringLiteral("mesaiMesaji"));
  mesajEtiketi_->setWordWrap(true);
  ogeler::rol(mesajEtiketi_, ogeler::Rol::koyu, QStringLiteral("font-size:13px;margin-top:6px;"));
  mesajEtiketi_->hide();
  d->addWidget(mesajEtiketi_);

  // 5. rotating shifts, 6. suggestions: filled by their own screens.
  donusumYeri_ = new QWidget(icerik);
  new QVBoxLayout(donusumYeri_);
  donusumYeri_->layout()->setContentsMargins(0, 0, 0, 0);
  donusumYeri_->hide();
  d->addWidget(donusumYeri_);
  oneriYeri_ = new QWidget(icerik);
  new QVBoxLayout(oneriYeri_);
  oneriYeri_->layout()->setContentsMargins(0, 0, 0, 0);
  oneriYeri_->hide();
  d->addWidget(oneriYeri_);

  // 7. summary, 8. grid, 9. navigation.
  d->addSpacing(8);
  OzetKutusu::Eylemler oe;
  // The callback may be unset, and calling an empty std::function throws, so it is tested first.
  // The same test stands before the other calls into eylemler_.
  oe.kisiyeGit = [this](const QString &tur, const QString &tel) {
    if (eylemler_.kisiyeGit) eylemler_.kisiyeGit(tur, tel);
  };
  oe.haftayiYaz = [this](const QString &tel, const TaslakGunleri &h) { _haftayiYaz(tel, h); };
  // The summary's page is kept in memory only; _ekraniKaydet does not store it, so a new page
  // object starts with its default again.
  oe.sayfaSec = [this](int s) {
    ozetSayfasi_ = s;
    cizimIste();
  };
  ozet_ = new OzetKutusu(oe, icerik);
  ozet_->hide();
  d->addWidget(ozet_);
  d->addSpacing(10);
  PlanTablosu::Eylemler te;
  te.gunleriDegistir = [this](const QStringList &g) { _seciliGunleriDegistir(g); };
  te.dilimleriDegistir = [this](const QList<int> &s, bool ekle) { _seciliDilimleriDegistir(s, ekle); };
  te.hucreAc = [this](const QString &g, int s, const Hucre &h) { _hucreAc(g, s, h); };
  tablo_ = new PlanTablosu(te, icerik);
  d->addWidget(tablo_);
  d->addSpacing(10);
  gezinti_ = new QWidget(icerik);
  gezinti_->setObjectName(QStringLiteral("gezinti"));
  new ogeler::AkisDuzeni(gezinti_, 6);
  d->addWidget(gezinti_);
  d->addStretch(1);

  // Start sequence.
  d_.taslaklar = ProgramTaslagi::oku(kok(), f_);
  connect(&ProgramTaslagi::degisti(), &GozlenenSayac::degisti, this, [this] { _taslakDegisti(); });
  bilesenler::arkada(_depoyuOku(), this);
  saatleriOku();
  // The courier page combines one-off loads with streams for couriers and agencies. The other
  // groups have no stream here, so their people and programs are read at once and then again every
  // 60 seconds.
  if (kuryeSayfasi()) {
    paketYukuOku();
    ekipYukuOku();
    disProgramlariOku();
    kuryeAkisi_ = Kuryeler::dinle(f_);
    kuryeAkisi_->dinle([this](const QList<Kurye> &k) { kuryelerGeldi(k); },
                       [](std::exception_ptr) { /* the last list stays */ });
    kurumAkisi_ = mesai_plani_arka::kurumlariDinle(f_);
    kurumAkisi_->dinle([this](const QStringList &kodlar) { kurumlariOku(kodlar); },
                       [](std::exception_ptr) { /* the linked agencies stay as they were */ });
  } else {
    bilesenler::arkada(_calisanlariOku(), this);
    calisanZamanlayici_ = new QTimer(this);
    calisanZamanlayici_->setInterval(60000);
    connect(calisanZamanlayici_, &QTimer::timeout, this,
            [this] { bilesenler::arkada(_calisanlariOku(), this); });
    calisanZamanlayici_->start();
  }
  // This reads the worked shifts for the default page. _depoyuOku calls it again once the stored
  // view and page are known, because those can change the shown days.
  bilesenler::arkada(_oturumlariYukle(), this);
  // Draws at once instead of waiting for the timer, so the page has its title, buttons and grid
  // before the first answer arrives.
  simdiCiz();
}

// The stream callbacks capture this, so the streams are cancelled while the members they write to
// still exist. Clearing the map releases the per-person listeners, whose destructor cancels
// theirs.
MesaiPlaniSayfasi::~MesaiPlaniSayfasi() {
  if (kuryeAkisi_) kuryeAkisi_->iptal();
  if (kurumAkisi_) kurumAkisi_->iptal();
  programAbonelikleri_.clear();
}

// The root under which drafts and the screen record are kept. Any group other than "mutfak" and
// "salon" falls to "firmalar".
QString MesaiPlaniSayfasi::kok() const {
  if (grup_ == QLatin1String("mutfak")) return QStringLiteral("calisanMutfak");
  if (grup_ == QLatin1String("salon")) return QStringLiteral("calisanSalon");
  return QStringLiteral("firmalar");
}

// Joins root and f_, for example "mesaiPlaniEkran:calisanMutfak:" followed by f_, so the kitchen
// and floor pages of one business remember their picks and page separately.
QString MesaiPlaniSayfasi::ekranAnahtari() const {
  return QStringLiteral("mesaiPlaniEkran:") + kok() + u':' + f_;
}

// The noun for a person on this page, put into labels and messages. It goes into rich text
// unescaped in _hucreAc, so it must stay free of markup.
QString MesaiPlaniSayfasi::k() const {
  return kuryeSayfasi() ? QStringLiteral("kurye") : QStringLiteral("çalışan");
}

// The unit that came with the loaded group figures wins. The fixed texts only fill in until that
// answer arrives, or when it never does.
QString MesaiPlaniSayfasi::birim() const {
  if (grupYuku_) return grupYuku_->birim;
  if (grup_ == QLatin1String("mutfak")) return QStringLiteral("sipariş/saat");
  if (grup_ == QLatin1String("salon")) return QStringLiteral("açık masa");
  return QStringLiteral("paket/saat");
}

// Counts people, not streams: one entry holds two streams, or four for a person of tur "yan".
int MesaiPlaniSayfasi::dinleyiciSayisi() const { return int(programAbonelikleri_.size()); }

// ---- loading ----

QCoro::Task<> MesaiPlaniSayfasi::_depoyuOku() {
  const std::optional<Tercihler *> acilan =
      co_await bilesenler::Arkada::bekle(depoOkuma_, ProgramTaslagi::baslat());
  // An empty result means there is no store to work with. tercihler_ then stays null, which is why
  // _goruntule, _gorunumDegistir and _ekraniKaydet test it before writing; the page itself goes on
  // working.
  if (!acilan) co_return;
  Tercihler *t = *acilan;
  tercihler_ = t;
  // Anything other than "hafta", including a missing value, selects the month view, so d_.gorunum
  // holds one of two known words.
  d_.gorunum = t->metin(QStringLiteral("mesaiPlaniGorunum")) == QLatin1String("hafta")
                   ? QStringLiteral("hafta")
                   : QStringLiteral("ay");
  // The screen record: what reads stays, the rest is skipped silently.
  const mesai_plani_arka::EkranKaydi e =
      mesai_plani_arka::ekranKaydi(t->metin(ekranAnahtari(), QStringLiteral("{}")));
  if (e.bilgi) bilgi_ = *e.bilgi;
  if (e.sayfa) d_.sayfa = *e.sayfa;
  if (e.firma) firmaFiltresi_ = *e.firma;
  if (e.ilce) ilceFiltresi_ = *e.ilce;
  if (const auto g =
          mesai_plani_arka::gosterKaydi(t->metin(QStringLiteral("mesaiPlaniGoster"), QStringLiteral("{}")))) {
    Goster y;
    y.mevcut = g->mevcut;
    y.gereken = g->gereken;
    y.yogunluk = g->yogunluk;
    goster_ = y;
  }
  // The stored capacity is taken only when it parses to a positive finite number. Values such as
  // "0", "abc", "nan" or "inf" leave the present capacity in force.
  bool tamam = false;
  const double kap = t->metin(QStringLiteral("mesaiPlaniKapasite")).toDouble(&tamam);
  if (tamam && kap > 0 && std::isfinite(kap)) d_.kapasite = kap;
  cizimIste();
  // The record may have switched the view or the page, so the shifts are read again for the days
  // now shown. The call uses the same slot as the one from the constructor.
  co_await _oturumlariYukle();
}

void MesaiPlaniSayfasi::saatleriOku() {
  // A failure keeps the default hours in force.
  saatOkuma_->baslat<std::optional<CalismaSaatleri>>(
      mesai_plani_arka::calismaSaatleri(f_), [this](std::optional<CalismaSaatleri> s) { _saatleriAl(s); },
      [](std::exception_ptr) {});
}

void MesaiPlaniSayfasi::_saatleriAl(std::optional<CalismaSaatleri> s) {
  // No stored hours means the defaults stay, both in the plan and in the input boxes.
  if (!s) return;
  d_.saatler = *s;
  // Two copies are kept: d_.saatler is what the plan is computed with, saatGirdisi_ is what the
  // boxes hold. They part when the user types and meet again when _saatleriKaydet succeeds.
  saatGirdisi_ = *s;
  cizimIste();
}

void MesaiPlaniSayfasi::paketYukuOku() {
  // No load: no need is shown.
  paketYukOkuma_->baslat<QMap<QString, QMap<QString, double>>>(
      mesai_plani_arka::paketYogunlugu(f_),
      [this](QMap<QString, QMap<QString, double>> h) {
        d_.yogunlukAyarla(h);
        cizimIste();
      },
      [](std::exception_ptr) {});
}

void MesaiPlaniSayfasi::ekipYukuOku() {
  // Takes only the settings and the group figures from the answer. The courier page's load map
  // comes from paketYukuOku, whereas _calisanlariOku feeds the group's own map into d_.
  ekipYukOkuma_->baslat<std::optional<mesai_plani_arka::PlanYuku>>(
      mesai_plani_arka::planYuku(f_, QStringLiteral("kurye")),
      [this](std::optional<mesai_plani_arka::PlanYuku> y) {
        if (!y) return;
        d_.ayarlar = y->ayar;
        grupYuku_ = y->grup;
        cizimIste();
      });
}

void MesaiPlaniSayfasi::disProgramlariOku() {
  // Work at other businesses is then not shown.
  disOkuma_->baslat<QHash<QString, QList<DisProgram>>>(
      mesai_plani_arka::disProgramlar(f_),
      [this](QHash<QString, QList<DisProgram>> m) {
        d_.disProgramlar = m;
        cizimIste();
      },
      [](std::exception_ptr) {});
}

void MesaiPlaniSayfasi::kurumlariOku(QStringList kodlar) {
  // Only the newest list of agencies lands.
  kurumOkuma_->baslat<QList<AraciKurumKaydi>>(
      mesai_plani_arka::kurumAdlari(kodlar),
      [this](QList<AraciKurumKaydi> l) {
        araciKurumlar_ = l;
        cizimIste();
      },
      [](std::exception_ptr) {});
}

void MesaiPlaniSayfasi::kuryelerGeldi(const QList<Kurye> &kuryeler) {
  QList<PlanKisi> l;
  l.reserve(kuryeler.size());
  for (const Kurye &k : kuryeler) l.append({k.adSoyad(), k.tel, k.tur});
  _kisilerAyarla(l);
}

// The listeners are matched to the new list before the redraw. Staff pages skip this step, since
// their programs arrive together with the people in _calisanlariOku.
void MesaiPlaniSayfasi::_kisilerAyarla(QList<PlanKisi> kisiler) {
  d_.planKuryeleri = std::move(kisiler);
  if (kuryeSayfasi()) _programlariDinle();
  cizimIste();
}

// Brings the open streams in line with the people list: entries no longer wanted are dropped,
// present ones are left running, new ones are opened. The key is tur and tel together, so a person
// who moves from "ana" to "yan" loses the old listeners and gets a fresh set with the streams that
// tur needs.
void MesaiPlaniSayfasi::_programlariDinle() {
  QSet<QString> istenen;
  for (const PlanKisi &k : d_.planKuryeleri) istenen.insert(k.tur + u':' + k.tel);
  for (auto it = programAbonelikleri_.begin(); it != programAbonelikleri_.end();) {
    // erase() returns the iterator to the next entry, so the loop advances only in the other
    // branch; advancing after an erase would skip one.
    if (!istenen.contains(it.key()))
      it = programAbonelikleri_.erase(it);
    else
      ++it;
  }
  for (const PlanKisi &k : d_.planKuryeleri) {
    const QString anahtar = k.tur + u':' + k.tel;
    // A running subscription is not opened anew, so a changed name or one added courier does not
    // restart everybody's streams.
    if (programAbonelikleri_.contains(anahtar)) continue;
    auto dn = std::make_shared<KisiDinleyicileri>();
    const QString tel = k.tel, tur = k.tur;
    const bool yan = tur == QLatin1String("yan");
    dn->program = mesai_plani_arka::programDinle(f_, tel, tur);
    dn->program->dinle(
        [this, tel, tur](const mesai::CozulmusProgram &p) {
          // The whole published entry is replaced on each message, including sureli, so a time
          // limit that was lifted disappears too. The tur comes from the subscription, not from
          // the message.
          PlanProgrami pr;
          pr.gunler = p.gunler;
          pr.sureli = p.sureli;
          pr.tur = tur;
          d_.yayinli.insert(tel, pr);
          cizimIste();
        },
        [](std::exception_ptr) { /* the last program stays */ });
    dn->donusum = mesai_plani_arka::donusumDinle(f_, tel, yan);
    dn->donusum->dinle(
        [this, tel](const std::optional<Donusum> &v) {
          // Remembers the order in which people first received a rotation answer, even an empty
          // one. Later messages keep the place, so the rotation screen gets its list in a steady
          // order.
          if (!d_.donusumler.contains(tel)) donusumSirasi_ << tel;
          d_.donusumler.insert(tel, v);
          cizimIste();
        },
        [](std::exception_ptr) { /* the last rotation stays */ });
    if (yan) {
      dn->ek = mesai_plani_arka::ekMesaiDinle(f_, tel);
      dn->ek->dinle(
          [this, tel](const Araliklar &v) {
            // operator[] creates the entry when it is missing and otherwise leaves its other half
            // alone, so extra hours and cut-outs can arrive in either order.
            d_.ekKesik[tel].ek = v;
            cizimIste();
          },
          [](std::exception_ptr) { /* the last intervals stay */ });
      dn->kesik = mesai_plani_arka::istisnalariDinle(f_, tel);
      dn->kesik->dinle(
          [this, tel](const Araliklar &v) {
            d_.ekKesik[tel].kesik = v;
            cizimIste();
          },
          [](std::exception_ptr) { /* the last cut-outs stay */ });
    }
    programAbonelikleri_.insert(anahtar, dn);
  }
}

// Reads people with their programs first and draws them, then reads the load figures in a second
// step. A failed second read therefore still leaves the people on the page.
QCoro::Task<> MesaiPlaniSayfasi::_calisanlariOku() {
  const std::optional<std::optional<mesai_plani_arka::PlanCalisanlari>> c =
      co_await bilesenler::Arkada::bekle(calisanOkuma_, mesai_plani_arka::calisanlar(f_, grup_));
  // The outer optional is empty when the wait brought no answer, the inner one when the answer
  // holds no data. In both cases the list from the last read stays.
  if (!c || !*c) co_return;
  turlar_ = (*c)->turlar;
  calisanlar_ = (*c)->kisiler;
  QList<PlanKisi> kisiler;
  // The published programs are rebuilt from scratch so that people who left vanish. There is no
  // co_await between this line and the end of the fill, so no draw can see the map half empty.
  d_.yayinli.clear();
  for (const mesai_plani_arka::PlanCalisani &x : calisanlar_) {
    kisiler.append({x.adSoyad, x.tel, QStringLiteral("ana")});
    PlanProgrami p;
    p.gunler = x.program;
    d_.yayinli.insert(x.tel, p);
  }
  // Names are ordered by the project's own comparison rather than by code point; the stable sort
  // leaves people with equal names in the order of the answer, so they do not swap places at each
  // minute's read.
  std::stable_sort(kisiler.begin(), kisiler.end(), [](const PlanKisi &a, const PlanKisi &b) {
    return IlIlce::karsilastir(a.adSoyad, b.adSoyad) < 0;
  });
  d_.planKuryeleri = kisiler;
  cizimIste();
  const std::optional<std::optional<mesai_plani_arka::PlanYuku>> y =
      co_await bilesenler::Arkada::bekle(ekipYukOkuma_, mesai_plani_arka::planYuku(f_, grup_));
  if (!y || !*y) co_return;
  grupYuku_ = (*y)->grup;
  d_.yogunlukAyarla(grupYuku_->harita);
  d_.ayarlar = (*y)->ayar;
  cizimIste();
}

// Loads the shifts actually worked in the shown days, on the courier page only. The range goes
// from the start of the first day to 36 hours after the start of the last one.
QCoro::Task<> MesaiPlaniSayfasi::_oturumlariYukle() {
  if (!kuryeSayfasi()) co_return;
  const QStringList gunler = d_.gunler();
  qint64 bas = 0, bit = 0;
  bool okunur = !gunler.isEmpty();
  try {
    if (okunur) {
      bas = mesai::gunBasiMs(gunler.first());
      bit = mesai::gunBasiMs(gunler.last()) + kSonGeceMs;
    }
  } catch (const mesai::BicimHatasi &) {
    // The shown days are built here; a broken key loads nothing.
    okunur = false;
  }
  if (!okunur) {
    // An earlier range's answer no longer lands either.
    oturumOkuma_->birak();
    co_return;
  }
  // The worked shifts loaded so far stay when the read fails.
  const std::optional<QList<PlanOturumu>> l = co_await bilesenler::Arkada::bekle(
      oturumOkuma_, mesai_plani_arka::oturumlar(f_, bas, bit), [](std::exception_ptr) {});
  if (!l) co_return;
  d_.oturumlar = *l;
  cizimIste();
}

// Drafts are written through ProgramTaslagi and not into d_ by the editing methods. This handler
// is the way back: it reads the whole set again, so a change made elsewhere through the same store
// shows up here as well.
void MesaiPlaniSayfasi::_taslakDegisti() {
  d_.taslaklar = ProgramTaslagi::oku(kok(), f_);
  cizimIste();
}

// ---- operations ----

void MesaiPlaniSayfasi::_goruntule(Goster g) {
  // The choice takes effect on the screen even while the store is not open; it is then just not
  // remembered. The key carries no f_, unlike ekranAnahtari, so the choice is shared between
  // businesses and groups.
  goster_ = g;
  cizimIste();
  if (tercihler_)
    tercihler_->yaz(QStringLiteral("mesaiPlaniGoster"),
                    Json{{"mevcut", g.mevcut}, {"gereken", g.gereken}, {"yogunluk", g.yogunluk}});
}

void MesaiPlaniSayfasi::_sayfaSec(int n) {
  d_.sayfa = n;
  // The loaded shifts belong to the days being left. They are cleared before the redraw so that
  // they do not linger while the read for the new days is under way.
  d_.oturumlar.clear();
  cizimIste();
  _ekraniKaydet();
  bilesenler::arkada(_oturumlariYukle(), this);
}

void MesaiPlaniSayfasi::_gorunumDegistir() {
  d_.gorunum = d_.gorunum == QLatin1String("hafta") ? QStringLiteral("ay") : QStringLiteral("hafta");
  cizimIste();
  if (tercihler_) tercihler_->yaz(QStringLiteral("mesaiPlaniGorunum"), json::ss(d_.gorunum));
  // The page number counts weeks in one view and months in the other, so it cannot be carried over
  // and goes back to 0. The call also saves the screen record and loads the shifts for the new
  // range.
  _sayfaSec(0);
}

// Stores picks, page and filters as one record under ekranAnahtari(); _depoyuOku reads it back.
// Before the store is open nothing is written.
void MesaiPlaniSayfasi::_ekraniKaydet() {
  if (!tercihler_) return;
  Json e = Json::object();
  Json bilgi = Json::array();
  QStringList b(bilgi_.begin(), bilgi_.end());
  // Picked people in plan order, then any other kept key.
  QStringList sirali;
  for (const PlanKisi &k : d_.planKuryeleri)
    if (bilgi_.contains(k.tel)) sirali << k.tel;
  // A QSet has no fixed order, so the leftover keys are sorted to make the record reproducible.
  // With B in the plan and C and A picked but absent from it, the result is B, A, C. Keys without
  // a person are kept because the people may simply not have loaded yet.
  std::sort(b.begin(), b.end());
  for (const QString &x : b)
    if (!sirali.contains(x)) sirali << x;
  for (const QString &x : sirali) bilgi.push_back(json::ss(x));
  e["bilgi"] = bilgi;
  e["sayfa"] = d_.sayfa;
  Json firma = Json::array(), ilce = Json::array();
  for (const QString &x : firmaFiltresi_) firma.push_back(json::ss(x));
  for (const QString &x : ilceFiltresi_) ilce.push_back(json::ss(x));
  e["filtre"] = Json{{"firma", firma}, {"ilce", ilce}};
  tercihler_->yaz(ekranAnahtari(), json::ss(json::qs(e.dump())));
}

// Toggles one person. An empty set stands for everybody, so unpicking the last person lights the
// chip for all people again.
void MesaiPlaniSayfasi::_kuryeyeBas(const QString &tel) {
  if (bilgi_.contains(tel))
    bilgi_.remove(tel);
  else
    bilgi_.insert(tel);
  cizimIste();
  _ekraniKaydet();
}

void MesaiPlaniSayfasi::_saatGirdisiAyarla(std::optional<QString> acilis, std::optional<QString> kapanis) {
  if (acilis) saatGirdisi_.acilis = *acilis;
  if (kapanis) saatGirdisi_.kapanis = *kapanis;
  cizimIste();
}

void MesaiPlaniSayfasi::_arama(const QString &metin) {
  arama_ = metin;
  cizimIste();
}

// Treats the given days as one group: if all are picked they are removed, otherwise the missing
// ones are added. With Monday picked and Monday to Wednesday given, the first call picks all three
// and a second call clears them.
void MesaiPlaniSayfasi::_seciliGunleriDegistir(const QStringList &gunler) {
  bool hepsi = true;
  for (const QString &g : gunler)
    if (!secilenGunler_.contains(g)) hepsi = false;
  for (const QString &g : gunler) {
    if (hepsi)
      secilenGunler_.remove(g);
    else
      secilenGunler_.insert(g);
  }
  cizimIste();
}

// With ekle the slots are only added, so passing over a picked slot again does not drop it.
// Without it they toggle as a group, by the same rule as the days.
void MesaiPlaniSayfasi::_seciliDilimleriDegistir(const QList<int> &dilimler, bool ekle) {
  if (ekle) {
    for (int s : dilimler) secilenDilimler_.insert(s);
  } else {
    bool hepsi = true;
    for (int s : dilimler)
      if (!secilenDilimler_.contains(s)) hepsi = false;
    for (int s : dilimler) {
      if (hepsi)
        secilenDilimler_.remove(s);
      else
        secilenDilimler_.insert(s);
    }
  }
  cizimIste();
}

void MesaiPlaniSayfasi::_secimiTemizle() {
  secilenGunler_.clear();
  secilenDilimler_.clear();
  cizimIste();
}

// Saves the typed hours. The checks for a running operation and for readable times come before
// mesgul_ is set, so the early returns cannot leave the page locked.
QCoro::Task<> MesaiPlaniSayfasi::_saatleriKaydet() {
  if (mesgul_) co_return;
  QPointer<MesaiPlaniSayfasi> ben = this;
  // A copy is taken because the user can go on typing during the write; what later enters
  // d_.saatler is exactly what was sent.
  const CalismaSaatleri s = saatGirdisi_;
  if (!dakika(s.acilis) || !dakika(s.kapanis)) {
    mesaj_ = QStringLiteral("Saatleri SS:DD biçiminde girin.");
    cizimIste();
    co_return;
  }
  mesgul_ = true;
  cizimIste();
  try {
    co_await mesai_plani_arka::calismaSaatleriYaz(f_, s.acilis, s.kapanis);
    if (!ben) co_return;
    // The plan switches to the new hours only after the write has succeeded. On an exception the
    // old ones stay in force and the message tells why, while the typed values remain in the
    // boxes.
    d_.saatler = s;
    mesaj_ = QStringLiteral("Açılış/kapanış saati kaydedildi.");
  } catch (...) {
    if (!ben) co_return;
    mesaj_ = hata(std::current_exception());
  }
  // Reached after success and failure alike; without it the save button and the chips would stay
  // disabled.
  mesgul_ = false;
  cizimIste();
}

// Stores the edited week as a draft, or removes the draft when the week equals the published one,
// so undoing an edit by hand also takes away the draft mark and the count on the page.
void MesaiPlaniSayfasi::_haftayiYaz(const QString &tel, const TaslakGunleri &hafta) {
  const auto y = d_.yayinli.constFind(tel);
  const QMap<QString, mesai::GunSaati> yayinli =
      y != d_.yayinli.cend() ? y->gunler : QMap<QString, mesai::GunSaati>{};
  bool esit = true;
  for (const QString &ad : mesai::gunAdlari()) {
    auto p = yayinli.constFind(ad);
    // A published day marked "izin" counts as a day without a shift. A published Monday of "izin"
    // thus equals a draft that has no Monday at all, and no draft is kept for it.
    const bool pVar = p != yayinli.cend() && p->baslangic != QLatin1String("izin");
    auto n = hafta.constFind(ad);
    const bool nVar = n != hafta.cend();
    if (pVar != nVar || (pVar && (p->baslangic != n->baslangic || p->bitis != n->bitis))) {
      esit = false;
      break;
    }
  }
  bilesenler::arkada(ProgramTaslagi::kuryeYaz(kok(), f_, tel, esit ? std::nullopt : std::optional(hafta)),
                     this);
  mesaj_.clear();
  cizimIste();
}

// Replaces the drafts under this root and f_ with an empty set. It asks for no redraw itself;
// _taslakDegisti does that when the store reports the change.
void MesaiPlaniSayfasi::_vazgec() { bilesenler::arkada(ProgramTaslagi::yaz(kok(), f_, {}), this); }

// Publishes the drafts one after another. Each person has a separate try block, so one failure
// does not stop the rest, and the draft of the person that failed stays for another attempt.
QCoro::Task<> MesaiPlaniSayfasi::_gonder() {
  if (mesgul_) co_return;
  QPointer<MesaiPlaniSayfasi> ben = this;
  mesgul_ = true;
  mesaj_.clear();
  // Drawn immediately rather than through the timer, so the action buttons and chips lose their
  // callbacks before the first wait begins.
  simdiCiz();
  int yayinlanan = 0, istenen = 0;
  QStringList hatalar;
  const QString kk = kok(), f = f_;
  // The loop runs over a copy, because each finished person is taken out of the stored drafts
  // while the loop is still going.
  const Taslaklar taslaklar = ProgramTaslagi::oku(kk, f);
  for (int i = 0; i < taslaklar.size(); ++i) {
    if (!ben) co_return;
    const QString tel = taslaklar[i].first;
    const TaslakGunleri gunler = taslaklar[i].second;
    auto kisi = std::find_if(d_.planKuryeleri.cbegin(), d_.planKuryeleri.cend(),
                             [&](const PlanKisi &p) { return p.tel == tel; });
    // A draft of somebody no longer on the list has nobody to be published for. It is removed and
    // counted neither as saved nor as failed.
    if (kisi == d_.planKuryeleri.cend()) {
      co_await ProgramTaslagi::kuryeYaz(kk, f, tel, std::nullopt);
      continue;
    }
    // Copied out of the list, since a new people list can arrive during the waits below and would
    // leave the iterator dangling.
    const PlanKisi p = *kisi;
    try {
      co_await _taslagiYayinla(tel, gunler);
      // For a person of tur "yan" only a request was sent, which the agency still has to accept,
      // so it is counted apart from the programs that were saved.
      if (p.tur == QLatin1String("yan"))
        ++istenen;
      else
        ++yayinlanan;
      co_await ProgramTaslagi::kuryeYaz(kk, f, tel, std::nullopt);
    } catch (...) {
      hatalar << p.adSoyad + QStringLiteral(": ") + hata(std::current_exception());
    }
  }
  if (!ben) co_return;
  // Only the parts that apply are joined. If the run merely dropped drafts of departed people, the
  // text is empty and ciz() hides the message label.
  QStringList parca;
  if (yayinlanan > 0)
    parca << QString::number(yayinlanan) + u' ' + k() + QStringLiteral("ın programı kaydedildi") +
                 (kuryeSayfasi() ? QStringLiteral("; kuryeye bildirildi") : QString()) + u'.';
  if (istenen > 0)
    parca
        << QString::number(istenen) +
               QStringLiteral(
                   " aracı kuryesi için kurye yönetim kurumuna istek gitti; kabul edilince planda görünür.");
  parca << hatalar;
  mesgul_ = false;
  mesaj_ = parca.join(u' ');
  cizimIste();
}

// Sends one draft down one of three routes: a request to the agency, a courier's program, or a
// staff member's record. Errors are not caught here but reach _gonder, which then keeps the draft.
// The arguments are taken by value because the coroutine must own them across its waits.
QCoro::Task<> MesaiPlaniSayfasi::_taslagiYayinla(QString tel, TaslakGunleri gunler) {
  QPointer<MesaiPlaniSayfasi> ben = this;
  PlanKisi kisi;
  for (const PlanKisi &p : d_.planKuryeleri)
    if (p.tel == tel) {
      kisi = p;
      break;
    }
  PlanProgrami yayinli = d_.yayinli.value(tel);
  if (!d_.yayinli.contains(tel)) yayinli.tur = kisi.tur;
  const mesai::HaftalikProgram hafta = mesai::hamdanProgram(gunler);
  if (kuryeSayfasi()) {
    if (kisi.tur == QLatin1String("yan")) {
      co_await mesai_plani_arka::araciProgramiIste(f_, tel, hafta);
      co_return;
    }
    // A program without a time limit is saved as a plain week. One with a limit keeps that limit
    // and is written as a list of working days in weekday order, with "izin" days left out.
    if (!yayinli.sureli) {
      co_await mesai_plani_arka::programiKaydet(f_, tel, hafta,
                                                kisi.tur.isEmpty() ? QStringLiteral("ana") : kisi.tur);
    } else {
      QList<QPair<QString, mesai::GunSaati>> l;
      for (const QString &ad : mesai::gunAdlari())
        if (gunler.contains(ad) && gunler.value(ad).baslangic != QLatin1String("izin"))
          l.append({ad, gunler.value(ad)});
      co_await mesai_plani_arka::sureliYaz(f_, tel, *yayinli.sureli, l);
    }
    if (!ben) co_return;
    // For "ana" couriers the published copy is updated right away, so the plan does not fall back
    // to the old week once the draft is removed. Other kinds wait for their stream to deliver the
    // new program.
    if (kisi.tur == QLatin1String("ana")) {
      PlanProgrami yeni;
      yeni.gunler = gunler;
      yeni.sureli = yayinli.sureli;
      yeni.tur = yayinli.tur;
      d_.yayinli.insert(tel, yeni);
    }
    co_return;
  }
  auto kayit = std::find_if(calisanlar_.cbegin(), calisanlar_.cend(),
                            [&](const mesai_plani_arka::PlanCalisani &c) { return c.tel == tel; });
  if (kayit == calisanlar_.cend()) co_return;
  // The write starts from the person's raw record and returns the record as written, with the new
  // program in it.
  const Json yazilan = co_await mesai_plani_arka::calisanProgramiYaz(f_, kayit->kayit, gunler);
  if (!ben) co_return;
  // The list is searched again because the minute read may have replaced it during the wait, which
  // would invalidate the earlier iterator. Keeping the returned record lets the next publish build
  // on it without waiting for another read.
  for (mesai_plani_arka::PlanCalisani &x : calisanlar_)
    if (x.tel == tel) x.kayit = yazilan;
  PlanProgrami yeni;
  yeni.gunler = gunler;
  d_.yayinli.insert(tel, yeni);
}

// Opens the details of one half-hour cell. Here gun is a yyyy-MM-dd key and dilim the minute of
// the day: 2025-03-07 with 540 gives a title starting with 07.03 and covering minutes 540 to 570.
void MesaiPlaniSayfasi::_hucreAc(const QString &gun, int dilim, const Hucre &h) {
  auto *dlg = new QDialog(this);
  dlg->setObjectName(QStringLiteral("hucrePenceresi"));
  // open() returns at once and nothing here waits for the dialog, so it has to delete itself when
  // closed.
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->setWindowTitle(gun.mid(8, 2) + u'.' + gun.mid(5, 2) + u' ' + gunAdi(gun) + u' ' + saat(dilim) + u'-' +
                      saat(dilim + 30));
  auto *d = new QVBoxLayout(dlg);
  auto *baslik = new QLabel(dlg->windowTitle(), dlg);
  baslik->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;"));
  d->addWidget(baslik);
  auto *govde = new QLabel(dlg);
  govde->setObjectName(QStringLiteral("hucreGovdesi"));
  govde->setFixedWidth(420);
  govde->setWordWrap(true);
  // The label shows rich text, so the unit is escaped, as it may come from loaded data. The last
  // two values are filled in by one arg() call, so a percent sign in the first of them cannot be
  // taken for the next placeholder.
  govde->setText(QStringLiteral("Mevcut <b>%1</b> %2 · gereken <b>%3</b> (ort. %4 %5)")
                     .arg(h.mevcut.size())
                     .arg(k())
                     .arg(h.gereken)
                     .arg(ekip_ortak::sayiMetni(h.yuk), birim().toHtmlEscaped()));
  d->addWidget(govde);
  if (h.mevcut.isEmpty()) {
    auto *yok = new QLabel(QStringLiteral("Bu saatte ") + k() + QStringLiteral(" yok."), dlg);
    yok->setStyleSheet(QStringLiteral("color:%1;").arg(tema::renk(tema::Rol::metinIkincil).name()));
    d->addWidget(yok);
  }
  qint64 gunBasi = 0;
  try {
    gunBasi = mesai::gunBasiMs(gun);
  } catch (const mesai::BicimHatasi &) {
    // Days of the grid are always valid keys.
  }
  for (const KisiAraligi &m : h.mevcut) {
    auto *satir = new QWidget(dlg);
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    // The name becomes the text of a link in rich text and is escaped for that reason; otherwise
    // characters such as < in a name would be read as markup.
    auto *ad =
        new QLabel(QStringLiteral("<a href=\"#\">%1</a>")
                       .arg((m.ad + (m.tur == QLatin1String("yan") ? QStringLiteral(" (aracı)") : QString()))
                                .toHtmlEscaped()),
                   satir);
    ad->setObjectName(QStringLiteral("hucreKisi"));
    // Copied for the lambda, because m refers to an element of the caller's cell, which need not
    // exist any more when the link is clicked.
    const QString tur = m.tur, tel = m.tel;
    connect(ad, &QLabel::linkActivated, dlg, [this, dlg, tur, tel] {
      dlg->close();
      if (eylemler_.kisiyeGit) eylemler_.kisiyeGit(tur, tel);
    });
    sd->addWidget(ad, 1);
    // The times are counted in minutes from the start of the cell's day, not of the shift's own
    // day. A shift from 22:00 to 02:00 gives 1320 and 1560 on the day it starts.
    auto *sure = new QLabel(saat(int(std::llround(double(m.bas - gunBasi) / 60000.0))) + u'-' +
                                saat(int(std::llround(double(m.bit - gunBasi) / 60000.0))),
                            satir);
    sure->setStyleSheet(
        QStringLiteral("font-size:12px;color:%1;").arg(tema::renk(tema::Rol::metinIkincil).name()));
    sd->addWidget(sure);
    d->addWidget(satir);
  }
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), dlg);
  connect(kapat, &QPushButton::clicked, dlg, &QDialog::close);
  d->addWidget(kapat, 0, Qt::AlignRight);
  bilesenler::icerigeSigdir(dlg);
  dlg->open();
}

// ---- suggestions, assigning, job ads, agency requests ----

QString MesaiPlaniSayfasi::_ilanAdi() const {
  // The first name available wins: the fixed courier word, the occupation chosen in the
  // suggestions, the first loaded kind of staff, and at last a default for the group.
  if (kuryeSayfasi()) return QStringLiteral("kurye");
  if (!oneri_.ilanMeslegi.isEmpty()) return oneri_.ilanMeslegi;
  if (!turlar_.isEmpty()) return turlar_.first();
  return grup_ == QLatin1String("mutfak") ? QStringLiteral("Aşçı") : QStringLiteral("Garson");
}

// Until the user has opened or closed the box, acik is empty and the box shows itself when the
// context says yalnizHucre. It looks at oneriler_ from the latest calculation, so ciz() must
// compute that before asking.
bool MesaiPlaniSayfasi::oneriGorunur() const { return oneri_.acik.value_or(oneriler_.baglam.yalnizHucre); }

QString MesaiPlaniSayfasi::oneriDugmesi() const {
  auto *b = eylemSatiri_->findChild<QPushButton *>(QStringLiteral("oneriDugmesi"));
  return b ? b->text() : QString();
}

void MesaiPlaniSayfasi::_oneriAcKapa() {
  // Inverts what is visible now, not the stored value. From here on acik is set, and the automatic
  // opening no longer decides.
  oneri_.acik = !oneriGorunur();
  cizimIste();
}

void MesaiPlaniSayfasi::_donusumAcKapa() {
  donusumAcik_ = !donusumAcik_;
  cizimIste();
}

// The box reports its whole state here. The next draw computes the suggestions from it and hands
// both back through _oneriKutusu, so the state is held on the page and not in the box alone.
void MesaiPlaniSayfasi::_oneriAyarla(const OneriDurumu &o) {
  oneri_ = o;
  cizimIste();
}

// Creates the box at the first call and afterwards only feeds it new input, so the same widget
// lives on across redraws and while it is hidden.
OneriKutusu *MesaiPlaniSayfasi::_oneriKutusu(const Oneriler &o, const Programlar &p) {
  if (!oneriKutusu_) {
    OneriKutusu::Eylemler e;
    e.degisti = [this](const OneriDurumu &x) { _oneriAyarla(x); };
    e.ata = [this](const QString &tel, const QStringList &gunler, int bas, int bit) {
      // The box gives one time span for several days; it is spread into one entry per day, the
      // form _programaYaz merges.
      QMap<QString, QPair<int, int>> m;
      for (const QString &g : gunler) m.insert(g, {bas, bit});
      _programaYaz(tel, m);
    };
    e.ilan = [this](int bas, int bit, std::optional<int> adet, std::optional<QStringList> gunler,
                    std::optional<QString> tarih) {
      const IlanTaslagi t = _ilan(bas, bit, adet, gunler, tarih);
      if (eylemler_.ilanVer) eylemler_.ilanVer(t);
    };
    e.talep = [this](const QString &gun, int bas, int bit, int adet) {
      bilesenler::arkada(_talepAc(gun, bas, bit, adet), this);
    };
    oneriKutusu_ = new OneriKutusu(e, oneriYeri_);
    oneriYeri_->layout()->addWidget(oneriKutusu_);
  }
  OneriKutusu::Girdi g;
  g.oneriler = o;
  g.durum = oneri_;
  g.programlar = p;
  g.kisiler = d_.planKuryeleri;
  g.bugun = d_.bugun;
  g.kuryeSayfasi = kuryeSayfasi();
  g.grup = grup_;
  g.k = k();
  g.ilanAdi = _ilanAdi();
  g.turlar = turlar_;
  g.grupYuku = grupYuku_;
  g.ayarlar = d_.ayarlar;
  g.kurumVar = !araciKurumlar_.isEmpty();
  g.mesgul = mesgul_;
  oneriKutusu_->ayarla(std::move(g));
  return oneriKutusu_;
}

::DonusumluVardiya *MesaiPlaniSayfasi::_donusumluVardiya() {
  // Turns the page's data into the form the rotation screen takes. An open screen gets the new
  // data through girdiAyarla instead of being rebuilt, so a stream message does not replace the
  // widget the user is working in.
  QList<VardiyaKisisi> kisiler;
  for (const PlanKisi &k : d_.planKuryeleri)
    kisiler.append({k.adSoyad, k.tel, k.tur == QLatin1String("yan")});
  ekip_vardiya::Donusumler donusumler;
  for (const QString &tel : donusumSirasi_) donusumler.append({tel, d_.donusumler.value(tel)});
  QHash<QString, HaftaDeseni> yayinli;
  for (auto it = d_.yayinli.cbegin(); it != d_.yayinli.cend(); ++it) yayinli.insert(it.key(), it->gunler);
  if (!donusum_) {
    donusum_ = new ::DonusumluVardiya(
        f_, kisiler, donusumler, yayinli,
        [this] {
          // Only the flag changes here. The widget is taken out by the next ciz(), which runs from
          // the timer, so it is not removed in the middle of its own callback.
          donusumAcik_ = false;
          cizimIste();
        },
        donusumYeri_);
    donusumYeri_->layout()->addWidget(donusum_);
  } else {
    donusum_->girdiAyarla(kisiler, donusumler, yayinli);
  }
  return donusum_;
}

// Adds shifts to a person's week and stores the result as a draft. It starts from the week the
// plan now shows, so days that are not given stay as they are. For a tel that is not on the list
// nothing is written and false is returned.
bool MesaiPlaniSayfasi::_programaYaz(const QString &tel, const QMap<QString, QPair<int, int>> &gunler) {
  if (std::none_of(d_.planKuryeleri.cbegin(), d_.planKuryeleri.cend(),
                   [&](const PlanKisi &k) { return k.tel == tel; }))
    return false;
  TaslakGunleri hafta;
  for (const auto &[t, p] : d_.programlar())
    if (t == tel) {
      hafta = p.gunler;
      break;
    }
  for (auto it = gunler.cbegin(); it != gunler.cend(); ++it) {
    std::optional<int> bas, bit;
    const auto g = hafta.constFind(it.key());
    if (g != hafta.cend() && g->baslangic != QLatin1String("izin")) {
      bas = dakika(g->baslangic);
      bit = dakika(g->bitis);
      // If just one end of the present shift can be read, neither is used and the day takes the
      // new span alone.
      if (!bas || !bit) bas = bit = std::nullopt;
      // An end that is not after the start belongs to the next day: 20:00 to 02:00 becomes 1200 to
      // 1560. Without this, the minimum and maximum below would compare the wrong ends.
      if (bas && bit && !(*bas < *bit)) *bit += 1440;
    }
    // The day keeps a single span covering both shifts, including a gap between them. A present
    // 10:00 to 14:00 (600 to 840) and a new 960 to 1200 give 600 to 1200, that is 10:00 to 20:00.
    const int yeniBas = bas ? std::min(*bas, it->first) : it->first;
    const int yeniBit = bit ? std::max(*bit, it->second) : it->second;
    hafta.insert(it.key(), {saat(yeniBas), saat(yeniBit)});
  }
  bilesenler::arkada(ProgramTaslagi::kuryeYaz(kok(), f_, tel, hafta), this);
  mesaj_.clear();
  cizimIste();
  return true;
}

// Fills a job ad draft from a suggestion and sends nothing itself; the caller hands it to
// eylemler_.ilanVer. The occupation is set only on staff pages, and a date text that does not fit
// the pattern leaves an invalid QDate.
IlanTaslagi MesaiPlaniSayfasi::_ilan(int bas, int bit, std::optional<int> adet,
                                     std::optional<QStringList> gunler, std::optional<QString> tarih) const {
  IlanTaslagi t;
  if (tarih) t.tarih = QDate::fromString(*tarih, QStringLiteral("yyyy-MM-dd"));
  t.gunler = gunler.value_or(QStringList{});
  t.baslangic = saat(bas);
  // Brings the end back into one day, also for negative values: 1560 becomes 120, 1440 becomes 0
  // and -60 becomes 1380. A plain remainder would keep the minus sign in C++.
  t.bitis = saat(((bit % 1440) + 1440) % 1440);
  t.kisi = adet;
  if (!kuryeSayfasi()) t.meslek = _ilanAdi();
  t.kaynak = QStringLiteral("mesaiPlani");
  return t;
}

// Asks for the agency and the number of couriers in a dialog, then sends the request. It needs at
// least one linked agency, and the first of them is preselected.
QCoro::Task<> MesaiPlaniSayfasi::_talepAc(QString gun, int bas, int bit, int adet) {
  if (araciKurumlar_.isEmpty()) co_return;
  QPointer<MesaiPlaniSayfasi> ben = this;
  QString kurum = araciKurumlar_.first().kod;
  qint64 gunBasi = 0;
  try {
    gunBasi = mesai::gunBasiMs(gun);
  } catch (const mesai::BicimHatasi &) {
    // The box hands only days it built itself.
    co_return;
  }
  // The minutes count from the start of the chosen day, so an end above 1440 lands on the next day
  // without special treatment.
  const qint64 basMs = gunBasi + qint64(bas) * 60000, bitMs = gunBasi + qint64(bit) * 60000;
  auto *dlg = new QDialog(this);
  dlg->setObjectName(QStringLiteral("talepPenceresi"));
  dlg->setWindowTitle(QStringLiteral("Aracı kurumdan kurye talebi"));
  auto *d = new QVBoxLayout(dlg);
  auto *baslik = new QLabel(dlg->windowTitle(), dlg);
  baslik->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;"));
  d->addWidget(baslik);
  d->addWidget(new QLabel(QStringLiteral("Kurum"), dlg));
  auto *kurumlar = new QComboBox(dlg);
  kurumlar->setObjectName(QStringLiteral("talepKurumu"));
  for (const AraciKurumKaydi &k : araciKurumlar_) kurumlar->addItem(k.ad, k.kod);
  // kurum is a local of this coroutine and is captured by reference; its frame stays alive while
  // the coroutine is suspended on the dialog. The signal fires only on a user's choice, hence the
  // preset first agency.
  connect(kurumlar, &QComboBox::activated, dlg, [&kurum, kurumlar](int i) {
    const QString k = kurumlar->itemData(i).toString();
    if (!k.isEmpty()) kurum = k;
  });
  d->addWidget(kurumlar);
  auto *zaman = new QLabel(tema::tarihMetni(basMs) + u' ' + tema::saatMetni(basMs) + QStringLiteral(" – ") +
                               tema::saatMetni(bitMs),
                           dlg);
  zaman->setObjectName(QStringLiteral("talepZamani"));
  d->addWidget(zaman);
  d->addWidget(new QLabel(QStringLiteral("Kurye sayısı"), dlg));
  auto *sayi = new QLineEdit(QString::number(adet), dlg);
  sayi->setObjectName(QStringLiteral("talepSayisi"));
  sayi->setInputMethodHints(Qt::ImhDigitsOnly);
  d->addWidget(sayi);
  auto *dugmeler = new QDialogButtonBox(dlg);
  auto *vazgec = dugmeler->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
  vazgec->setObjectName(QStringLiteral("talepVazgec"));
  auto *gonder = dugmeler->addButton(QStringLiteral("Talep gönder"), QDialogButtonBox::AcceptRole);
  gonder->setObjectName(QStringLiteral("talepGonder"));
  connect(dugmeler, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
  connect(dugmeler, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  d->addWidget(dugmeler);
  // The count is read however the dialog closes; the dialog goes with it.
  QString sayiMetni;
  connect(dlg, &QDialog::finished, dlg, [&sayiMetni, sayi] { sayiMetni = sayi->text(); });
  const int sonuc = co_await bilesenler::diyalogBekle(dlg);
  const int n = sayiOku(sayiMetni, 20);
  // The page may have been closed together with its dialog, so ben is tested before f_ is read.
  // Any ending other than accepting sends nothing.
  if (!ben || sonuc != QDialog::Accepted) co_return;
  const QString f = f_;
  try {
    co_await mesai_plani_arka::araciKuryeTalebi(f, kurum, basMs, bitMs, n);
    if (!ben) co_return;
    mesaj_ = QStringLiteral("Kurye talebi kurye yönetim firmasına gönderildi.");
  } catch (...) {
    if (!ben) co_return;
    mesaj_ = hata(std::current_exception());
  }
  cizimIste();
}

// ---- drawing ----

void MesaiPlaniSayfasi::cizimIste() {
  // A timer that is already running is left alone, since the draw it leads to reads the state as
  // it is by then.
  if (!cizimZamanlayici_->isActive()) cizimZamanlayici_->start();
}

void MesaiPlaniSayfasi::simdiCiz() {
  // Stops a waiting request first, as this draw already covers it and the page would otherwise be
  // drawn twice.
  cizimZamanlayici_->stop();
  ciz();
}

// Counts people on the list who have a draft, not the stored drafts. A draft left by somebody who
// is gone therefore does not enable the publish button.
int MesaiPlaniSayfasi::taslakSayisi() const {
  int n = 0;
  for (const PlanKisi &k : d_.planKuryeleri)
    if (taslakGunleri(d_.taslaklar, k.tel)) ++n;
  return n;
}

// Redraws from the state in a fixed order. The suggestions are computed before the action row,
// because its button shows their number and oneriGorunur() depends on them. The day is taken anew
// each time, so a page left open past midnight moves on at its next draw.
void MesaiPlaniSayfasi::ciz() {
  ++cizim_;
  d_.bugun = mesai::turkiyeGunu();
  basligiCiz();
  kisileriCiz();
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  // Computed once and passed on, so suggestions, summary and grid show the same programs within
  // one draw.
  const Programlar programlar = d_.programlar();
  oneriler_ = onerileriHesapla(d_, programlar, bilgi_, secilenGunler_, secilenDilimler_, oneri_, true);
  eylemleriCiz();
  if (kuryeSayfasi() && donusumAcik_) {
    _donusumluVardiya();
    donusumYeri_->show();
  } else if (donusum_) {
    // The rotation screen is discarded when closed and starts afresh next time, unlike the
    // suggestion box below, which is merely hidden. The pointer is cleared so that
    // _donusumluVardiya builds a new one.
    bilesenler::cikarSonraSil(donusum_);
    donusum_ = nullptr;
    donusumYeri_->hide();
  }
  if (oneriGorunur()) {
    _oneriKutusu(oneriler_, programlar);
    oneriYeri_->show();
  } else {
    oneriYeri_->hide();
  }
  // Picked people come first, and both groups keep the plan's order: with A, B, C, D and C picked,
  // the rows are C, A, B, D.
  if (!d_.planKuryeleri.isEmpty()) {
    OzetKutusu::Girdi g;
    for (const PlanKisi &k : d_.planKuryeleri)
      if (bilgi_.contains(k.tel)) g.kisiler << k;
    for (const PlanKisi &k : d_.planKuryeleri)
      if (!bilgi_.contains(k.tel)) g.kisiler << k;
    g.programlar = programlar;
    g.bilgi = bilgi_;
    g.sayfa = ozetSayfasi_;
    g.kuryeSayfasi = kuryeSayfasi();
    ozet_->ayarla(g);
    ozet_->show();
  } else {
    ozet_->hide();
  }
  tabloyuCiz(programlar);
  gezintiyiCiz();
}

void MesaiPlaniSayfasi::basligiCiz() {
  const QStringList gunler = d_.gunler();
  QString t;
  if (!gunler.isEmpty()) {
    if (d_.gorunum == QLatin1String("hafta")) {
      // Cuts day and month out of a yyyy-MM-dd key, so 2025-03-07 becomes 07.03. The week's title
      // joins the first and the seventh day this way; the month title takes month and year from
      // the first day.
      auto gunAy = [](const QString &g) { return g.mid(8, 2) + u'.' + g.mid(5, 2); };
      t = haftaEtiketi(gunler.first()) + QStringLiteral(" · ") + gunAy(gunler.first()) +
          QStringLiteral(" – ") + gunAy(gunler.value(6));
    } else {
      t = planAyAdi(gunler.first().mid(5, 2).toInt()) + u' ' + gunler.first().left(4);
    }
  }
  baslik_->setText(t);
  acilis_->degerVer(saatGirdisi_.acilis);
  kapanis_->degerVer(saatGirdisi_.kapanis);
  saatKaydet_->setEnabled(!mesgul_);
}

// Reads the chips as they were last drawn, so a change still waiting for the timer is not in the
// result yet.
QStringList MesaiPlaniSayfasi::cipler() const {
  QStringList l;
  for (auto *b :
       kisiler_->findChildren<QPushButton *>(QStringLiteral("kisiCipi"), Qt::FindDirectChildrenOnly))
    l << b->text();
  return l;
}

QString MesaiPlaniSayfasi::yayinDugmesi() const {
  auto *b = eylemSatiri_->findChild<QPushButton *>(QStringLiteral("yayinla"));
  return b ? b->text() : QString();
}

// Compares a signature of the row's contents with the last one and returns early when they match.
// Whatever the row shows or its callbacks depend on has to be part of that signature, otherwise a
// change to it would not reach the screen.
void MesaiPlaniSayfasi::kisileriCiz() {
  {
    // The row is built anew only when what it shows changes.
    QStringList imza{
        bilgi_.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"), arama_,
        mesgul_ ? QStringLiteral("m") : QString(),
        (!secilenGunler_.isEmpty() || !secilenDilimler_.isEmpty()) ? QStringLiteral("s") : QString(),
        QString::number(d_.planKuryeleri.size())};
    // Sorted because the iteration order of a QSet is not fixed; the same picks must give the same
    // signature.
    QStringList sirali(bilgi_.begin(), bilgi_.end());
    std::sort(sirali.begin(), sirali.end());
    imza << sirali.join(u',');
    for (const PlanKisi &k : d_.planKuryeleri)
      imza << k.tel + u'|' + k.adSoyad + u'|' + k.tur + (taslakGunleri(d_.taslaklar, k.tel) ? u'*' : u'-');
    // The control character keeps neighbouring fields apart, so "ab" followed by "c" does not look
    // like "a" followed by "bc".
    const QString yeni = imza.join(u'\x1e');
    if (yeni == kisiImzasi_) return;
    kisiImzasi_ = yeni;
  }
  // The search field keeps its focus: it is taken out before the row is emptied.
  QLayout *ld = kisiler_->layout();
  if (aramaKutusu_) ld->removeWidget(aramaKutusu_);
  bilesenler::duzeniBosalt(ld);
  auto ekle = [&](QWidget *w) { ld->addWidget(w); };
  ekle(new QLabel(kuryeSayfasi() ? QStringLiteral("Kuryeler:") : QStringLiteral("Çalışanlar:"), kisiler_));
  const QColor vurgu = tema::renk(tema::Rol::marka);
  ekle(ekip_ortak::ekipHap(
      kuryeSayfasi() ? QStringLiteral("Tüm kuryeler") : QStringLiteral("Tüm çalışanlar"), bilgi_.isEmpty(),
      [this] {
        bilgi_.clear();
        cizimIste();
        _ekraniKaydet();
      },
      vurgu, {}, 12, false, kisiler_));
  QSet<QString> araci;
  for (const PlanKisi &k : d_.planKuryeleri)
    if (k.tur == QLatin1String("yan")) araci.insert(k.tel);
  if (!araci.isEmpty()) {
    // The chip is lit only when the picks are exactly the agency couriers, not when they merely
    // include them. Clicking the lit chip goes back to everybody, otherwise it replaces the picks
    // with this set.
    const bool yalniz = bilgi_.size() == araci.size() && bilgi_ == araci;
    auto *h = ekip_ortak::ekipHap(
        QStringLiteral("Aracı kuryeler"), yalniz,
        [this, araci, yalniz] {
          bilgi_ = yalniz ? QSet<QString>{} : araci;
          cizimIste();
          _ekraniKaydet();
        },
        mesai_renkleri::araci(), {}, 12, false, kisiler_);
    h->setObjectName(QStringLiteral("araciKuryeler"));
    ekle(h);
  }
  if (d_.planKuryeleri.size() > kCipSiniri) {
    if (!aramaKutusu_) {
      aramaKutusu_ = new QLineEdit(kisiler_);
      aramaKutusu_->setObjectName(QStringLiteral("kisiArama"));
      aramaKutusu_->setFixedWidth(150);
      // textEdited fires for the user's input and not for setText(), so setting the text from code
      // would not start a search.
      connect(aramaKutusu_, &QLineEdit::textEdited, this, [this](const QString &t) { _arama(t); });
    }
    aramaKutusu_->setPlaceholderText((kuryeSayfasi() ? QStringLiteral("Kurye") : QStringLiteral("Çalışan")) +
                                     QStringLiteral(" ara (") + QString::number(d_.planKuryeleri.size()) +
                                     u')');
    ekle(aramaKutusu_);
    aramaKutusu_->show();
  } else if (aramaKutusu_) {
    bilesenler::cikarSonraSil(aramaKutusu_);
    aramaKutusu_ = nullptr;
  }
  const QString ara = planKucuk(arama_.trimmed());
  // Holds pointers into d_.planKuryeleri, which is not changed during this method; they must not
  // be kept beyond it, and so the callbacks below copy the tel.
  QList<const PlanKisi *> dar;
  for (const PlanKisi &k : d_.planKuryeleri)
    if (ara.isEmpty() || planKucuk(k.adSoyad).contains(ara)) dar << &k;
  QList<const PlanKisi *> cipler;
  int secili = 0;
  for (const PlanKisi *k : dar)
    if (bilgi_.contains(k->tel)) {
      cipler << k;
      ++secili;
    }
  // Picked people use up the limit even when the search hides them. With 4 picked, 26 places
  // remain; if the search leaves 3 of those 4, up to 29 chips appear. With more than 30 picked the
  // maximum gives 0, and the picked ones that match are still shown.
  int kalan =
      std::max(0, kCipSiniri - int(std::count_if(d_.planKuryeleri.cbegin(), d_.planKuryeleri.cend(),
                                                 [&](const PlanKisi &k) { return bilgi_.contains(k.tel); })));
  for (const PlanKisi *k : dar) {
    if (kalan <= 0) break;
    if (bilgi_.contains(k->tel)) continue;
    cipler << k;
    --kalan;
  }
  for (const PlanKisi *k : cipler) {
    QString et = k->adSoyad + (k->tur == QLatin1String("yan") ? QStringLiteral(" (aracı)") : QString());
    if (taslakGunleri(d_.taslaklar, k->tel)) et += QStringLiteral(" ●");
    const QString tel = k->tel;
    // While an operation runs the chip gets an empty callback, so the picks cannot be changed
    // through it. mesgul_ is in the signature, so the chips are built again when it ends.
    auto *h = ekip_ortak::ekipHap(
        et, bilgi_.contains(tel), mesgul_ ? std::function<void()>{} : [this, tel] { _kuryeyeBas(tel); },
        vurgu, {}, 12, true, kisiler_);
    h->setObjectName(QStringLiteral("kisiCipi"));
    h->setProperty("tel", tel);
    ekle(h);
  }
  if (!secilenGunler_.isEmpty() || !secilenDilimler_.isEmpty()) {
    auto *t = new QPushButton(QStringLiteral("Seçimi temizle"), kisiler_);
    t->setObjectName(QStringLiteral("secimiTemizle"));
    ogeler::rol(t, ogeler::Rol::sonukBaglanti);
    connect(t, &QPushButton::clicked, this, [this] { _secimiTemizle(); });
    ekle(t);
  }
}

void MesaiPlaniSayfasi::eylemleriCiz() {
  {
    bool araciVar = false;
    for (const PlanKisi &kk : d_.planKuryeleri)
      if (kk.tur == QLatin1String("yan") && taslakGunleri(d_.taslaklar, kk.tel)) araciVar = true;
    // Everything the row shows, put into one text. With the first two views on, the rotation
    // closed, the suggestion box hidden with 2 suggestions, no running work and three drafts, none
    // of them for an agency courier, it is "11000/20|3|0".
    const QString yeni = QStringLiteral("%1%2%3%4%5%6|%7|%8")
                             .arg(goster_.mevcut)
                             .arg(goster_.gereken)
                             .arg(goster_.yogunluk)
                             .arg(donusumAcik_)
                             .arg(QString::number(oneriGorunur()) + u'/' + QString::number(oneriler_.sayi))
                             .arg(mesgul_)
                             .arg(taslakSayisi())
                             .arg(araciVar);
    if (yeni == eylemImzasi_) return;
    eylemImzasi_ = yeni;
  }
  QLayout *ld = eylemSatiri_->layout();
  bilesenler::duzeniBosalt(ld);
  const QColor vurgu = tema::renk(tema::Rol::marka);
  auto ekle = [&](QPushButton *b, const char *ad) {
    b->setObjectName(QLatin1String(ad));
    ld->addWidget(b);
  };
  ekle(ekip_ortak::ekipDugme(
           QStringLiteral("Mevcut ") + k(), goster_.mevcut,
           [this] {
             // goster_ is read at the moment of the click and one field is flipped, so the other
             // two views keep their latest state.
             Goster g = goster_;
             g.mevcut = !g.mevcut;
             _goruntule(g);
           },
           vurgu, std::nullopt, std::nullopt, eylemSatiri_),
       "mevcutDugmesi");
  ekle(ekip_ortak::ekipDugme(
           QStringLiteral("Gereken ") + k(), goster_.gereken,
           [this] {
             Goster g = goster_;
             g.gereken = !g.gereken;
             _goruntule(g);
           },
           mesai_renkleri::gereken(), std::nullopt, std::nullopt, eylemSatiri_),
       "gerekenDugmesi");
  if (kuryeSayfasi())
    ekle(ekip_ortak::ekipDugme(
             QStringLiteral("Dönüşümlü vardiya"), donusumAcik_, [this] { _donusumAcKapa(); },
             mesai_renkleri::donusum(), std::nullopt, std::nullopt, eylemSatiri_),
         "donusumDugmesi");
  ekle(ekip_ortak::ekipDugme(
           QStringLiteral("Öneri / İlan ver") +
               (oneriler_.sayi >= 1 ? QStringLiteral(" (") + QString::number(oneriler_.sayi) + u')'
                                    : QString()),
           false, [this] { _oneriAcKapa(); }, mesai_renkleri::oneri(), std::nullopt, std::nullopt,
           eylemSatiri_),
       "oneriDugmesi");
  ekle(ekip_ortak::ekipDugme(
           QStringLiteral("Yoğunluk"), goster_.yogunluk,
           [this] {
             Goster g = goster_;
             g.yogunluk = !g.yogunluk;
             _goruntule(g);
           },
           mesai_renkleri::yogunluk(), std::nullopt, std::nullopt, eylemSatiri_),
       "yogunlukDugmesi");
  const int n = taslakSayisi();
  bool araciTaslak = false;
  for (const PlanKisi &kk : d_.planKuryeleri)
    if (kk.tur == QLatin1String("yan") && taslakGunleri(d_.taslaklar, kk.tel)) araciTaslak = true;
  // Both draft buttons stay in the row but get an empty callback when there is nothing to publish
  // or a run is under way, so their place does not jump.
  const bool acik = !mesgul_ && n > 0;
  auto *yayin = ekip_ortak::ekipDugme(
      araciTaslak ? QStringLiteral("Gönder") : QStringLiteral("Kaydet"), true,
      acik ? std::function<void()>([this] { bilesenler::arkada(_gonder(), this); }) : std::function<void()>{},
      n > 0 ? vurgu : tema::renk(tema::Rol::kenarKoyu), std::nullopt, std::nullopt, eylemSatiri_);
  ekle(yayin, "yayinla");
  ekle(ekip_ortak::ekipDugme(QStringLiteral("Vazgeç"), false,
                             acik ? std::function<void()>([this] { _vazgec(); }) : std::function<void()>{},
                             vurgu, std::nullopt, std::nullopt, eylemSatiri_),
       "vazgec");
}

void MesaiPlaniSayfasi::tabloyuCiz(const Programlar &p) {
  PlanTablosu::Girdi g;
  // Handed over by address and not copied, unlike the values below, so d_ must not be moved or
  // replaced by another object while the table uses it.
  g.durum = &d_;
  g.gunler = d_.gunler();
  g.dilimler = d_.dilimler();
  g.programlar = p;
  g.enBuyukYuk = d_.enBuyukYuk();
  g.hafta = d_.gorunum == QLatin1String("hafta");
  g.goster = goster_;
  g.secilenGunler = secilenGunler_;
  g.secilenDilimler = secilenDilimler_;
  g.bilgi = bilgi_;
  g.birim = birim();
  tablo_->ayarla(std::move(g));
}

void MesaiPlaniSayfasi::gezintiyiCiz() {
  {
    // View, page and day settle what this row shows. The day is included because the horizon note
    // at the end is measured from it.
    const QString yeni = d_.gorunum + u'|' + QString::number(d_.sayfa) + u'|' + d_.bugun;
    if (yeni == gezintiImzasi_) return;
    gezintiImzasi_ = yeni;
  }
  QLayout *ld = gezinti_->layout();
  bilesenler::duzeniBosalt(ld);
  const QColor vurgu = tema::renk(tema::Rol::marka);
  const bool hafta = d_.gorunum == QLatin1String("hafta");
  auto ekle = [&](QPushButton *b, const QString &ad) {
    b->setObjectName(ad);
    ld->addWidget(b);
  };
  ekle(ekip_ortak::ekipDugme(
           hafta ? QStringLiteral("Aylık görünüme geç") : QStringLiteral("Haftalık görünüme geç"), false,
           [this] { _gorunumDegistir(); }, vurgu, std::nullopt, std::nullopt, gezinti_),
       QStringLiteral("gorunumDugmesi"));
  // The page is captured by value in the callbacks. This holds because a changed page changes the
  // signature, and the row is then built anew with the new number.
  const int s = d_.sayfa;
  if (hafta) {
    ekle(ekip_ortak::ekipDugme(
             QStringLiteral("‹ Önceki hafta"), false, [this, s] { _sayfaSec(s - 1); }, vurgu, std::nullopt,
             std::nullopt, gezinti_),
         QStringLiteral("onceki"));
    ekle(ekip_ortak::ekipDugme(
             QStringLiteral("Bu hafta"), s == 0, [this] { _sayfaSec(0); }, vurgu, std::nullopt, std::nullopt,
             gezinti_),
         QStringLiteral("sayfa_0"));
    ekle(ekip_ortak::ekipDugme(
             QStringLiteral("Sonraki hafta ›"), false, [this, s] { _sayfaSec(s + 1); }, vurgu, std::nullopt,
             std::nullopt, gezinti_),
         QStringLiteral("sonraki"));
  } else {
    for (int n : {-1, 0, 1, 2, 3}) {
      const QString et = n == -1  ? QStringLiteral("Gelecek ay")
                         : n == 0 ? QStringLiteral("Bu ay")
                                  : QString::number(n);
      ekle(ekip_ortak::ekipDugme(
               et, s == n, [this, n] { _sayfaSec(n); }, vurgu, std::nullopt, std::nullopt, gezinti_),
           QStringLiteral("sayfa_%1").arg(n));
    }
    // A page beyond the fixed buttons gets its own lit button, without a callback because it is
    // already open. On page 6 the row thus ends with 6 and a next button leading to 7.
    if (s > 3)
      ekle(ekip_ortak::ekipDugme(QString::number(s), true, {}, vurgu, std::nullopt, std::nullopt, gezinti_),
           QStringLiteral("sayfa_%1").arg(s));
    // From any of the fixed pages the next button goes to 4, the first page without a button of
    // its own; after that it goes on one by one.
    const int sonraki = s <= 3 ? 4 : s + 1;
    ekle(ekip_ortak::ekipDugme(
             QStringLiteral("Sonraki"), false, [this, sonraki] { _sayfaSec(sonraki); }, vurgu, std::nullopt,
             std::nullopt, gezinti_),
         QStringLiteral("sonraki"));
  }
  // One shown day beyond the horizon is enough for the note, which is added once however many such
  // days there are.
  bool otesi = false;
  for (const QString &g : d_.gunler())
    if (!ekip_ortak::ufukIcinde(g, d_.bugun)) otesi = true;
  if (otesi) {
    auto *not_ = new QLabel(QStringLiteral("Süresiz vardiyalar yıl sonuna kadar gösterilir"), gezinti_);
    not_->setObjectName(QStringLiteral("ufukNotu"));
    ogeler::rol(not_, ogeler::Rol::ikincil);
    ld->addWidget(not_);
  }
}

// ---- tests and bench ----

void MesaiPlaniSayfasi::_yayinliAyarla(const QString &tel, PlanProgrami p) {
  // Puts a program straight into the state as a stream message would, without a subscription. The
  // draw is still left to the timer, so a caller that looks at the widgets must first let the
  // event loop run or call simdiCiz(). The two setters below work the same way.
  d_.yayinli.insert(tel, std::move(p));
  cizimIste();
}

void MesaiPlaniSayfasi::_yogunlukAyarla(const QMap<QString, QMap<QString, double>> &y) {
  d_.yogunlukAyarla(y);
  cizimIste();
}

void MesaiPlaniSayfasi::_ekKesikAyarla(const QString &tel, EkKesik e) {
  d_.ekKesik.insert(tel, std::move(e));
  cizimIste();
}
