/*
 * Fills three chat panels from the assistant's backend calls: sharing choices, the business's
 * rules and its sections. The panels follow one pattern: a coroutine awaits the backend, stores
 * the result in a member, and ciz() brings the widgets in line with that member. The sharing panel
 * keeps its rows and only updates their state, while the other two empty their layout and build
 * the rows again. The rules and sections panels start their first read in the constructor; the
 * sharing panel is handed its starting values.
 */
#include "asistan/yz_paneller.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yz_paneller {

bool paylasimAcik(const Json &paylasim, const QString &anahtar) {
  return asistan_arka::paylasimAcik(paylasim, anahtar);
}

// The order is done first, required second; YzBolumlerOzeti::ciz() unpacks the pair by position,
// so swapping the two would turn "2/5" into "5/2".
QPair<int, int> kurulum(const asistan_arka::Bolum &bolum) {
  return {bolum.kurulumTamam, bolum.kurulumGerekli};
}

}  // namespace yz_paneller

namespace {

QLabel *_ypBaslik(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-weight:500;"));
  return l;
}

QFrame *_ypCizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  return c;
}

struct _YpSecim {
  const char *anahtar, *baslik, *aciklama;
};
// The order matters: the constructor appends one box and one row per entry, and ciz() reads the
// key for box i back from entry i. The key also serves as the JSON field name and as the suffix of
// the object names, so "hakedis" gives "secim_hakedis" and "satir_hakedis".
const _YpSecim kYpSecimler[] = {
    {"tutarlar", "Sipariş tutarları",
     "Paket özetinde toplam tutar, platform ve ödeme türüne göre tutar (ciro raporu için)"},
    {"hakedis", "Hakediş / kurye maliyeti",
     "Hakediş düzeniniz (ücret türü, tutarlar) ve dönemin toplam kurye maliyeti; kurye başına ücret "
     "paylaşılmaz"},
    {"gelistirme", "Geliştirme için Velnora ile paylaş",
     "Asistanın maskeli kayıtlarını (kişisel bilgi içermez) ekibimiz otomatik atamayı ve asistanı "
     "iyileştirmek için "
     "görebilir."},
};

}  // namespace

// ---------------------------------------------------------------- sharing

YzPaylasimSecimi::YzPaylasimSecimi(QString kod, Json paylasim, Degisti degisti, QWidget *ust)
    : YzKutu(ust), kod_(std::move(kod)), paylasim_(std::move(paylasim)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("YzPaylasimSecimi"));
  auto *v = icerik();
  v->addWidget(_ypBaslik(QStringLiteral("Asistanla paylaşılanlar"), this));
  auto *not_ =
      new QLabel(QStringLiteral("Temel özetler (paket sayıları, süreler, mesai saatleri, Kurye No) her zaman "
                                "kullanılır. Aşağıdakiler yalnız siz açarsanız paylaşılır; kişi bilgileri "
                                "hiçbir seçenekle paylaşılmaz."),
                 this);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  v->addWidget(not_);
  for (const _YpSecim &s : kYpSecimler) {
    const QString anahtar = QString::fromLatin1(s.anahtar);
    auto *satir = new bilesenler::Tiklanir<QFrame>(
        [this, anahtar] {
          // A tap on the row asks for the opposite of the saved choice, not of what the box
          // happens to display.
          if (!mesgul_) sec(anahtar, !yz_paneller::paylasimAcik(paylasim_, anahtar));
        },
        this);
    satir->setObjectName(QStringLiteral("satir_") + anahtar);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(8);
    auto *k = new QCheckBox(satir);
    k->setObjectName(QStringLiteral("secim_") + anahtar);
    // Listens to clicked and not toggled, because setChecked() in ciz() emits toggled but not
    // clicked; otherwise a redraw could start a save. The wanted value is already held in d when
    // ciz() puts the box back.
    connect(k, &QCheckBox::clicked, this, [this, anahtar](bool d) {
      ciz();  // the box shows the saved choice until the save succeeds
      sec(anahtar, d);
    });
    h->addWidget(k, 0, Qt::AlignTop);
    auto *m = new QVBoxLayout;
    m->setSpacing(2);
    auto *b = new QLabel(QString::fromUtf8(s.baslik), satir);
    ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
    m->addWidget(b);
    auto *a = new QLabel(QString::fromUtf8(s.aciklama), satir);
    a->setWordWrap(true);
    ogeler::rol(a, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    m->addWidget(a);
    h->addLayout(m, 1);
    v->addWidget(satir);
    kutular_ << k;
    satirlar_ << satir;
  }
  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setObjectName(QStringLiteral("paylasimHatasi"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  v->addWidget(hataEtiketi_);
  ciz();
}

// Finds the box by its object name; an unknown key gives null.
QCheckBox *YzPaylasimSecimi::kutu(const QString &anahtar) const {
  for (QCheckBox *k : kutular_)
    if (k->objectName() == QStringLiteral("secim_") + anahtar) return k;
  return nullptr;
}

// Takes over values that came from outside: nothing is sent to the backend and degisti_ isn't
// called.
void YzPaylasimSecimi::paylasimAyarla(const Json &paylasim) {
  paylasim_ = paylasim;
  ciz();
}

// Saves one choice and takes it over only on success. The new state is built in a copy, so after a
// failure ciz() shows the old choice again together with the error text. The key is taken by value
// because it is still needed after the coroutine has suspended.
QCoro::Task<> YzPaylasimSecimi::sec(QString anahtar, bool deger) {
  QPointer<YzPaylasimSecimi> ben(this);
  // One save at a time: a second call while busy is dropped, not queued.
  if (mesgul_) co_return;
  // Values that aren't a JSON object, such as null, start as an empty object so that the key can
  // be set.
  Json yeni = paylasim_.is_object() ? paylasim_ : Json::object();
  yeni[json::ss(anahtar)] = deger;
  mesgul_ = true;
  hata_.clear();
  ciz();
  const QString kod = kod_;
  QString hata;
  try {
    // "gelistirme" has a call of its own. The other two travel together, so the untouched one is
    // sent with its current value: with "tutarlar" on, switching "hakedis" on sends true, true.
    if (anahtar == QLatin1String("gelistirme"))
      co_await asistan_arka::gelistirmePaylasimi(kod, deger);
    else
      co_await asistan_arka::paylasimAyarla(kod, asistan_arka::paylasimAcik(yeni, QStringLiteral("tutarlar")),
                                            asistan_arka::paylasimAcik(yeni, QStringLiteral("hakedis")));
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  // The panel may have been deleted during the await; up to here only locals are used, and members
  // may be touched only after this check.
  if (!ben) co_return;
  mesgul_ = false;
  hata_ = hata;
  if (hata.isEmpty()) {
    paylasim_ = yeni;
    // The callback is copied first because it may delete this panel, and degisti_ with it; that is
    // also why ben is tested again before the last ciz().
    const Degisti d = degisti_;
    if (d) d(yeni);
  }
  if (ben) ciz();
}

void YzPaylasimSecimi::ciz() {
  for (int i = 0; i < kutular_.size(); ++i) {
    const QString anahtar = QString::fromLatin1(kYpSecimler[i].anahtar);
    kutular_[i]->setChecked(yz_paneller::paylasimAcik(paylasim_, anahtar));
    kutular_[i]->setEnabled(!mesgul_);
    satirlar_[i]->setEnabled(!mesgul_);
  }
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

// ---------------------------------------------------------------- rules

YzFirmaKurallari::YzFirmaKurallari(QString kod, QWidget *ust) : YzKutu(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YzFirmaKurallari"));
  // Must exist before oku() is called below, which hands its read to this runner.
  okumalar_ = new bilesenler::Arkada(this);
  auto *v = icerik();
  v->addWidget(_ypBaslik(QStringLiteral("Asistanın uyduğu kurallarınız"), this));
  bos_ = new QLabel(
      QStringLiteral("Kayıtlı kural yok. Asistana \"bunu kural olarak kaydet\" diyebilirsiniz."), this);
  bos_->setObjectName(QStringLiteral("kuralYok"));
  bos_->setWordWrap(true);
  ogeler::rol(bos_, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
  v->addWidget(bos_);
  auto *w = new QWidget(this);
  satirlar_ = new QVBoxLayout(w);
  satirlar_->setContentsMargins(0, 0, 0, 0);
  satirlar_->setSpacing(6);
  v->addWidget(w);
  // Shows the no-rules text until the first read answers, since kurallar_ is still unset.
  ciz();
  oku();
}

namespace {
// The rules, or null when the read fails (the no-rules text stays).
QCoro::Task<Json> _ypKurallar(QString kod) {
  try {
    // Awaited inside the try so that a failure surfaces here and reaches the catch.
    co_return co_await asistan_arka::firmaKurallari(std::move(kod));
  } catch (...) {  // a failed read shows the no-rules text, as an empty answer does
    co_return Json();
  }
}
}  // namespace

QCoro::Task<> YzFirmaKurallari::oku() {
  // Only the latest read is shown: an earlier one answering late is older.
  const std::optional<Json> cevap =
      co_await bilesenler::Arkada::bekle(QPointer(okumalar_), _ypKurallar(kod_));
  // Without an answer to show, the coroutine ends with the rows untouched and without emitting
  // okundu().
  if (!cevap) co_return;
  if (std::optional<QList<asistan_arka::FirmaKurali>> l = asistan_arka::firmaKuraliListesi(*cevap)) {
    // The same rules read again leave their rows as they are.
    if (kurallar_ != l) {
      // An unset kurallar_ differs from an empty list, so a first answer with no rules is stored
      // too.
      kurallar_ = std::move(l);
      ciz();
    }
  }
  Q_EMIT okundu();
}

// Deletes one rule and shows the list that kuralSil() hands back, without another read. If it
// hands back none, the rows stay as they are.
QCoro::Task<> YzFirmaKurallari::kaldir(Json kural) {
  QPointer<YzFirmaKurallari> ben(this);
  std::optional<QList<asistan_arka::FirmaKurali>> kalan =
      co_await isletme_yz_ortak::kuralSil(kod_, std::move(kural));
  if (!ben || !kalan) co_return;
  kurallar_ = std::move(*kalan);
  ciz();
}

// Rebuilds the rows from kurallar_. Unset and empty both show the no-rules text; three rules give
// three rows with two lines between them.
void YzFirmaKurallari::ciz() {
  bilesenler::duzeniBosalt(satirlar_);
  bos_->setVisible(!kurallar_ || kurallar_->isEmpty());
  if (!kurallar_) return;
  bool ilk = true;
  for (const asistan_arka::FirmaKurali &k : std::as_const(*kurallar_)) {
    if (!ilk) satirlar_->addWidget(_ypCizgi(this));
    ilk = false;
    auto *satir = new QWidget(this);
    satir->setObjectName(QStringLiteral("kural"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto *m = new QLabel(k.metin, satir);
    // Rule text is free text; with the label's default format, something resembling HTML would be
    // rendered as markup.
    m->setTextFormat(Qt::PlainText);
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::metin, QStringLiteral("font-size:14px;"));
    h->addWidget(m, 1);
    if (k.kaynak == QLatin1String("admin")) {
      auto *a = new QLabel(QStringLiteral("(Velnora)"), satir);
      a->setObjectName(QStringLiteral("velnoraKurali"));
      ogeler::rol(a, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      h->addWidget(a);
    }
    auto *d = new QPushButton(QStringLiteral("Kaldır"), satir);
    d->setObjectName(QStringLiteral("kuralKaldir"));
    ogeler::rol(d, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;padding:2px 8px;"));
    // Copied for the click handler, since k refers into kurallar_, which a later read or removal
    // replaces.
    const Json id = k.kimlikHam;
    connect(d, &QPushButton::clicked, this, [this, id] { kaldir(id); });
    h->addWidget(d);
    satirlar_->addWidget(satir);
  }
}

// ---------------------------------------------------------------- sections

YzBolumlerOzeti::YzBolumlerOzeti(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YzBolumlerOzeti"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  oku();
}

// On failure bolumler_ keeps its value and nothing is redrawn, but okundu() is emitted either way,
// so it means the read ended, not that it succeeded.
QCoro::Task<> YzBolumlerOzeti::oku() {
  QPointer<YzBolumlerOzeti> ben(this);
  const QString kod = kod_;
  std::optional<QList<asistan_arka::Bolum>> l;
  try {
    l = co_await asistan_arka::bolumler(kod);
  } catch (...) {
    // A failed read leaves the panel empty.
    l.reset();
  }
  if (!ben) co_return;
  if (l) {
    bolumler_ = l;
    ciz();
  }
  Q_EMIT okundu();
}

void YzBolumlerOzeti::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // With no sections the frame and its title are left out as well, so the widget stays blank.
  if (!bolumler_ || bolumler_->isEmpty()) return;
  auto *kutu = new YzKutu(this);
  auto *v = kutu->icerik();
  v->addWidget(_ypBaslik(QStringLiteral("Bölümler"), kutu));
  bool ilk = true;
  for (const asistan_arka::Bolum &b : std::as_const(*bolumler_)) {
    if (!ilk) v->addWidget(_ypCizgi(kutu));
    ilk = false;
    auto *satir = new QWidget(kutu);
    satir->setObjectName(QStringLiteral("bolum"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    const QString &ad = b.ad;
    QString durum;
    if (b.acik) {
      const QString yol = b.yol;
      auto *a = new QPushButton(ad, satir);
      a->setObjectName(QStringLiteral("bolumAdi"));
      ogeler::rol(a, ogeler::Rol::baglanti, QStringLiteral("font-weight:500;text-decoration:underline;"));
      // The path is captured by value and the button is the context object, so the handler needs
      // nothing from the panel and is disconnected when the button goes.
      connect(a, &QPushButton::clicked, a, [yol] { panel::webYoluylaGit(yol); });
      h->addWidget(a);
      const auto [tamam, gerekli] = yz_paneller::kurulum(b);
      // With 2 of 5 required steps done this reads "açık · kurulum 2/5".
      durum = QStringLiteral("açık · kurulum ") + QString::number(tamam) + QLatin1Char('/') +
              QString::number(gerekli);
    } else {
      auto *a = new QLabel(ad, satir);
      a->setObjectName(QStringLiteral("bolumAdi"));
      ogeler::rol(a, ogeler::Rol::ikincil);
      h->addWidget(a);
      // The closed sales channel is named only for a section that isn't open; an open one shows
      // its setup progress regardless.
      durum = b.kanalKapali ? QStringLiteral("satış kanalı kapalı") : QStringLiteral("kapalı");
    }
    auto *d = new QLabel(durum, satir);
    d->setObjectName(QStringLiteral("bolumDurumu"));
    ogeler::rol(d, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    h->addWidget(d);
    h->addStretch();
    v->addWidget(satir);
  }
  duzen_->addWidget(kutu);
}
