/*
 * Draws the headquarters' advertisement page: a form for a new ad and, below it, the list of ads
 * with their state and the actions to stop, publish or delete them. The four text inputs live as
 * long as the page, while the body around them is rebuilt by ciz() when a day, colour, screen,
 * target or the shared headquarters state changes. Typing takes a shorter path through
 * yaziDegisti(), which updates the drawn body in place. The read and the writes all pass through
 * _yap(), which waits for a call that yields the ads and redraws on success.
 */
#include "merkez/merkez_reklamlari.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "merkez/merkez_isleri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/reklam_renkleri.h"
#include "tema/tema.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace merkez_isleri {

QColor _renk(const QString &metin) { return reklam_renkleri::oku(metin); }

// Text that is no whole number, the empty text included, counts as 3, and the result is held
// within 3 and 60: "8" gives 8, "2" gives 3 and "75" gives 60.
int _saniye(const QString &metin) {
  bool tamam = false;
  const int v = metin.trimmed().toInt(&tamam);
  return std::clamp(tamam ? v : 3, 3, 60);
}

// Days are compared as text, so all three must share a zero-padded form with the year first. Both
// ends count: with today 2024-05-10, an ad from 2024-05-01 to 2024-05-10 is still "yayında", one
// that ended on 2024-05-09 is "bitti" and one that starts on 2024-05-12 is "bekliyor".
QString reklamDurumu(const merkez_arka::Reklam &r, const QString &bugun) {
  // A stopped ad is reported as stopped whatever its days say, so this test comes before the
  // dates.
  if (!r.aktif) return QStringLiteral("durduruldu");
  const QString &bas = r.baslangic, &bit = r.bitis;
  if (bas <= bugun && !(bit < bugun)) return QStringLiteral("yayında");
  if (bit < bugun) return QStringLiteral("bitti");
  return QStringLiteral("bekliyor");
}

}  // namespace merkez_isleri

namespace {

const QStringList &_rkPalet() { return reklam_renkleri::palet(); }

// An unknown screen key is shown as it stands, so an ad with such a key still lists it.
QString _rkEkranAdi(const QString &k) {
  if (k == QLatin1String("pano")) return QStringLiteral("Sipariş panosu");
  if (k == QLatin1String("kiosk")) return QStringLiteral("Müşteri tableti");
  return k;
}

// A swatch painted in a colour read from the backend or the palette.
class RenkKaresi : public QWidget {
 public:
  RenkKaresi(QColor renk, bool secili, QWidget *ust) : QWidget(ust), renk_(renk), secili_(secili) {
    setFixedSize(24, 24);
  }
  QColor renk() const { return renk_; }

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override {
    if (tiklandi) tiklandi();
  }

 public:
  // Set for the palette's swatches, where it picks the colour; left empty for the swatches of the
  // list rows, which then ignore clicks.
  std::function<void()> tiklandi;

 private:
  QColor renk_;
  bool secili_;
};

}  // namespace

void RenkKaresi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(renk_);
  p.setPen(secili_ ? QPen(tema::renk(tema::Rol::metinKoyu), 2) : Qt::NoPen);
  // The 2 pixel outline is centred on the path, so half of it falls outside. Drawing from 1 to 23
  // in the 24 pixel square keeps the outline of the selected swatch from being cut off.
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

MerkezReklamlari::MerkezReklamlari(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezReklamlari"));
  // Taken once, so the form's default days and the states in the list are judged by the same day.
  bugun_ = stok_ortak::gunMetni(merkez_isleri::bugun());
  baslangic_ = bitis_ = bugun_;
  renk_ = reklam_renkleri::palet().first();
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // The inputs belong to the page and stay hidden until the form takes them in, which lets their
  // text survive each rebuild of the body.
  auto alan = [this](const QString &ad, int uzunluk) {
    auto *e = new QLineEdit(this);
    e->setObjectName(ad);
    e->setMaxLength(uzunluk);
    e->hide();
    // A letter changes the preview, the picture field's mark and whether
    // the ad can be published, in place: the card is not drawn again under
    // the person typing.
    connect(e, &QLineEdit::textChanged, this, [this] { yaziDegisti(); });
    return e;
  };
  baslik_ = alan(QStringLiteral("baslik"), 80);
  metin_ = alan(QStringLiteral("metin"), 200);
  resim_ = alan(QStringLiteral("resim"), 500);
  sure_ = alan(QStringLiteral("sure"), 2);
  sure_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), sure_));
  // This already emits textChanged, before anything is drawn; yaziDegisti() returns early then
  // because there is no body yet.
  sure_->setText(QStringLiteral("8"));
  // A time outside 3 to 60 seconds is named as it is typed and not sent,
  // rather than sent as the nearest bound.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(sure_, alan_denetimi::adetKurali(true, 60, 3), false);
  // The target picker is built from this shared state, so a change there needs a full redraw.
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  // Drawn once before the read starts, so the page shows the form and the list's waiting state
  // meanwhile.
  ciz();
  oku();
}

void MerkezReklamlari::oku() {
  // The page is passed as an argument, not captured: a coroutine keeps its parameters in its own
  // frame, while the captures of this temporary lambda would be gone after the first suspension.
  bilesenler::arkada(
      [](QPointer<MerkezReklamlari> b) -> QCoro::Task<> {
        if (b) co_await b->_yap(merkez_arka::reklamlar());
      }(this),
      this);
}

void MerkezReklamlari::renkSec(const QString &r) {
  renk_ = r;
  ciz();
}

// An empty text means "leave this day alone", which lets each date field pass only its own day. An
// end before the start is kept as chosen; yayinlanabilir() then refuses to publish.
void MerkezReklamlari::gunAyarla(const QString &baslangic, const QString &bitis) {
  if (!baslangic.isEmpty()) baslangic_ = baslangic;
  if (!bitis.isEmpty()) bitis_ = bitis;
  ciz();
}

// A screen switched on goes to the end, so the order follows the clicks: from pano, kiosk,
// switching pano off and on again gives kiosk, pano. The last screen may be switched off too,
// which blocks publishing.
void MerkezReklamlari::ekranDegistir(const QString &e) {
  if (ekranlar_.contains(e))
    ekranlar_.removeAll(e);
  else
    ekranlar_ << e;
  ciz();
}

void MerkezReklamlari::hedefAyarla(merkez_isleri::Hedefler h) {
  hedefler_ = std::move(h);
  ciz();
}

namespace {

// The picture is optional, so blank text passes. Otherwise the lower-case https scheme is required
// with at least one character after it: the scheme alone is 8 characters and fails. Blanks around
// the address are ignored, as _kaydet() trims them, but blanks inside it are refused.
bool _rkResimGecerli(const QString &r) {
  const QString t = r.trimmed();
  if (t.isEmpty()) return true;
  return t.startsWith(QLatin1String("https://")) && t.size() > 8 &&
         !t.contains(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

// The title needs two characters besides outer blanks, and an ad of a single day is allowed. For
// the targets, no choice at all passes, while a choice that was made and is empty does not. The
// display time is not judged here; _kaydet() asks denetim_ about it.
bool MerkezReklamlari::yayinlanabilir() const {
  return baslik_->text().trimmed().size() >= 2 && !ekranlar_.isEmpty() && !(bitis_ < baslangic_) &&
         _rkResimGecerli(resim_->text()) && (!hedefler_ || !hedefler_->isEmpty());
}

// Since success already redraws here, _degis() and _sil() have nothing left to do after it; the
// answer matters to _kaydet(), which clears the form only on true.
QCoro::Task<bool> MerkezReklamlari::_yap(QCoro::Task<QList<merkez_arka::Reklam>> is) {
  const QPointer<MerkezReklamlari> ben(this);
  const bool tamam = co_await merkez_isleri::ListeCagrisi::yap(ben, std::move(is));
  if (tamam) ciz();
  co_return tamam;
}

QCoro::Task<> MerkezReklamlari::_kaydet() {
  QPointer<MerkezReklamlari> ben(this);
  // Checked again at the moment of sending, because the button's state covers only
  // yayinlanabilir() and not the display time.
  if (!yayinlanabilir() || !denetim_->denetle()) co_return;
  // Everything is copied out of the form before the wait, so typing during the call does not alter
  // what is sent.
  merkez_arka::YeniReklam y;
  y.baslik = baslik_->text().trimmed();
  y.metin = metin_->text().trimmed();
  y.renk = renk_;
  y.resim = resim_->text().trimmed();
  y.baslangic = baslangic_;
  y.bitis = bitis_;
  y.hedefler = merkez_isleri::hedefJson(hedefler_);
  y.ekranlar = ekranlar_;
  y.sure = merkez_isleri::_saniye(sure_->text());
  const bool tamam = co_await _yap(merkez_arka::reklamKaydet(std::move(y)));
  // The page may have been closed during the wait, so no member is touched before this test. After
  // a failure the form keeps its contents for another try.
  if (!ben || !tamam) co_return;
  for (QLineEdit *e : {baslik_, metin_, resim_, sure_}) {
    // With signals blocked, yaziDegisti() does not run on a half-cleared form; the ciz() at the
    // end shows the finished state once.
    e->blockSignals(true);
    e->clear();
    e->blockSignals(false);
  }
  sure_->blockSignals(true);
  sure_->setText(QStringLiteral("8"));
  sure_->blockSignals(false);
  renk_ = reklam_renkleri::palet().first();
  baslangic_ = bitis_ = bugun_;
  ekranlar_ = QStringList{"pano", "kiosk"};
  // Back to no choice, which yayinlanabilir() accepts, rather than to an empty choice, which it
  // refuses.
  hedefler_.reset();
  ciz();
}

// The ad is taken by value because the coroutine outlives the click, and the list it came from may
// be replaced meanwhile.
QCoro::Task<> MerkezReklamlari::_degis(merkez_arka::Reklam r, bool aktif) {
  co_await _yap(merkez_arka::reklamDegistir(std::move(r), aktif));
}

QCoro::Task<> MerkezReklamlari::_sil(Json kimlik) {
  co_await _yap(merkez_arka::reklamSil(std::move(kimlik)));
}

void MerkezReklamlari::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  // The inputs are named here because they must outlive the old body that holds them; the one that
  // had the focus gets it back at the end.
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {baslik_, metin_, resim_, sure_});
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  gy->addWidget(new stok_ortak::SKart(formCiz(durum), QMargins(16, 16, 16, 16), g));
  gy->addWidget(new stok_ortak::SKart(listeCiz(), QMargins(16, 16, 16, 16), g));
  govde_ = g;
  layout()->addWidget(g);
  // Shown before the focus is handed back, so that on a visible page the input can take it at
  // once.
  g->show();
  if (odakli) odakli->setFocus();
}

// The form: its title, the rows of fields, the targets, the preview, the
// publish button and a write's failure.
QWidget *MerkezReklamlari::formCiz(const Json &durum) {
  QVBoxLayout *fy = nullptr;
  auto *f = merkez_isleri::_sutun(&fy, 8);
  fy->addWidget(ayar_ortak::yazi(QStringLiteral("Reklam ekle"), f,
                                 QStringLiteral("font-size:16px;font-weight:bold;"),
                                 QStringLiteral("formBasligi")));
  auto *ac =
      ayar_ortak::yazi(QStringLiteral("İşletmelerin müşteriye dönük ekranlarında (sipariş panosu, müşteri "
                                      "sipariş tableti) dönüşümlü gösterilir."),
                       f);
  ogeler::rol(ac, Rol::ikincil);
  fy->addWidget(ac);
  fy->addWidget(adRenkSatiri(f));
  fy->addWidget(resimGunSatiri(f));
  fy->addWidget(ekranSatiri(f));
  fy->addWidget(new HedefSecimi(
      durum, hedefler_, [this](merkez_isleri::Hedefler h) { hedefAyarla(std::move(h)); }, f));
  fy->addWidget(onizleme(f));
  auto *yay = new QPushButton(QStringLiteral("Reklamı yayınla"), f);
  // yaziDegisti() finds the button by this name to switch it while someone types, so the two must
  // stay the same. The same holds for the preview's labels.
  yay->setObjectName(QStringLiteral("yayinla"));
  ogeler::rol(yay, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  yay->setEnabled(yayinlanabilir());
  connect(yay, &QPushButton::clicked, this, [this] { bilesenler::arkada(_kaydet(), this); });
  fy->addWidget(yay, 0, Qt::AlignLeft);
  // Before the list is read, a failure is the read's: the list's state shows it.
  if (auto *h = merkez_isleri::_hata(liste_ ? hata_ : QString(), f)) fy->addWidget(h);
  return f;
}

// The title, the short text and the colour palette.
QWidget *MerkezReklamlari::adRenkSatiri(QWidget *f) {
  auto *r1 = new QWidget(f);
  auto *a1 = new ogeler::AkisDuzeni(r1, 8);
  auto *bk = stok_ortak::etiketliKutu(QStringLiteral("Başlık"), baslik_, {},
                                      QStringLiteral("ör. Yeni künefe"), false, r1);
  baslik_->setFixedWidth(208);
  a1->addWidget(bk);
  auto *mk = stok_ortak::etiketliKutu(QStringLiteral("Kısa yazı"), metin_, {},
                                      QStringLiteral("ör. Bu hafta %10 indirim"), false, r1);
  metin_->setFixedWidth(320);
  a1->addWidget(mk);
  auto *renkler = new QWidget(r1);
  auto *ry = new QVBoxLayout(renkler);
  ry->setContentsMargins(0, 0, 0, 0);
  ry->addWidget(ayar_ortak::yazi(QStringLiteral("Renk"), renkler));
  auto *palet = new QWidget(renkler);
  auto *ph = new QHBoxLayout(palet);
  ph->setContentsMargins(0, 0, 0, 0);
  ph->setSpacing(4);
  for (const QString &p : _rkPalet()) {
    // The selected swatch is found by comparing the colour's text, so renk_ has to be spelled
    // exactly as in the palette.
    auto *k = new RenkKaresi(merkez_isleri::_renk(p), p == renk_, palet);
    k->setObjectName(QStringLiteral("renk:") + p);
    k->setCursor(Qt::PointingHandCursor);
    k->tiklandi = [this, p] { renkSec(p); };
    ph->addWidget(k);
  }
  ry->addWidget(palet);
  a1->addWidget(renkler);
  return r1;
}

// The picture address, the two days and the display time.
QWidget *MerkezReklamlari::resimGunSatiri(QWidget *f) {
  auto *r2 = new QWidget(f);
  auto *a2 = new ogeler::AkisDuzeni(r2, 8);
  auto *rk = stok_ortak::etiketliKutu(QStringLiteral("Resim adresi (isteğe bağlı, https)"), resim_, {},
                                      QStringLiteral("https://…"), false, r2);
  resim_->setFixedWidth(320);
  // Also records the first mark in the "gecersiz" property, which yaziDegisti() later compares
  // with the typed text.
  resimIsareti();
  a2->addWidget(rk);
  auto *t1 = new stok_ortak::TarihAlani(
      QStringLiteral("Başlangıç"), baslangic_, [this](QString d) { gunAyarla(d, {}); }, false, r2);
  t1->setObjectName(QStringLiteral("baslangic"));
  t1->setFixedWidth(170);
  a2->addWidget(t1);
  auto *t2 = new stok_ortak::TarihAlani(
      QStringLiteral("Bitiş"), bitis_, [this](QString d) { gunAyarla({}, d); }, false, r2);
  t2->setObjectName(QStringLiteral("bitis"));
  t2->setFixedWidth(170);
  a2->addWidget(t2);
  auto *sk = stok_ortak::etiketliKutu(QStringLiteral("Süre (sn)"), sure_, {}, {}, true, r2);
  sure_->setFixedWidth(80);
  // The time box and its message share one widget, so the flow layout moves them to the next line
  // together.
  auto *sureKutusu = new QWidget(r2);
  auto *sd = new QVBoxLayout(sureKutusu);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->setSpacing(2);
  sd->addWidget(sk);
  sd->addWidget(denetim_->etiket(sure_, sureKutusu));
  a2->addWidget(sureKutusu);
  return r2;
}

QWidget *MerkezReklamlari::ekranSatiri(QWidget *f) {
  auto *r3 = new QWidget(f);
  auto *a3 = new ogeler::AkisDuzeni(r3, 12);
  a3->addWidget([&] {
    auto *l = ayar_ortak::yazi(QStringLiteral("Ekranlar:"), r3);
    ogeler::rol(l, Rol::ikincil);
    return l;
  }());
  for (const QString &e : {QStringLiteral("pano"), QStringLiteral("kiosk")}) {
    auto *c = new QCheckBox(_rkEkranAdi(e), r3);
    c->setObjectName(QStringLiteral("ekran:") + e);
    c->setChecked(ekranlar_.contains(e));
    // ekranDegistir() rebuilds the form and this check box with it, so it waits until the event
    // loop runs again and the box has finished handling its click. With the page as context, the
    // timer does nothing once the page is gone.
    connect(c, &QCheckBox::clicked, this,
            [this, e] { QTimer::singleShot(0, this, [this, e] { ekranDegistir(e); }); });
    a3->addWidget(c);
  }
  return r3;
}

QFrame *MerkezReklamlari::onizleme(QWidget *f) {
  auto *on = new QFrame(f);
  on->setObjectName(QStringLiteral("onizleme"));
  on->setMaximumWidth(576);
  // A plain child widget does not paint its palette's window colour by itself; without this the
  // chosen colour would not show.
  on->setAutoFillBackground(true);
  QPalette pal = on->palette();
  pal.setColor(QPalette::Window, merkez_isleri::_renk(renk_));
  on->setPalette(pal);
  auto *oy = new QVBoxLayout(on);
  oy->setContentsMargins(12, 12, 12, 12);
  auto *ob = new QLabel(baslik_->text().isEmpty() ? QStringLiteral("Önizleme") : baslik_->text(), on);
  ob->setObjectName(QStringLiteral("onizlemeBasligi"));
  // Typed text that looks like markup is shown letter by letter instead of being formatted.
  ob->setTextFormat(Qt::PlainText);
  ob->setWordWrap(true);
  ogeler::rol(ob, ogeler::Rol::markaUstu, QStringLiteral("font-size:18px;font-weight:800;"));
  oy->addWidget(ob);
  auto *om = new QLabel(metin_->text(), on);
  om->setObjectName(QStringLiteral("onizlemeMetni"));
  om->setTextFormat(Qt::PlainText);
  om->setWordWrap(true);
  ogeler::rol(om, ogeler::Rol::markaUstuHafif);
  // An empty short text is hidden so that it takes no room under the title.
  om->setVisible(!metin_->text().isEmpty());
  oy->addWidget(om);
  return on;
}

void MerkezReklamlari::resimIsareti() {
  const bool resimGecerli = _rkResimGecerli(resim_->text());
  resim_->setProperty("gecersiz", !resimGecerli);
  ogeler::rol(resim_, resimGecerli ? ogeler::Rol::koyuCerceveliGirdi : ogeler::Rol::hataliGirdi,
              QStringLiteral("QLineEdit{border-radius:4px;padding:4px 6px;}"));
}

void MerkezReklamlari::yaziDegisti() {
  if (!govde_) return;
  // The property says "marked invalid" and the function says "valid now", so equal values mean the
  // mark is out of date. Marked invalid and now valid is true == true and restyles; a letter added
  // to a valid address is false == true and does not.
  if (resim_->property("gecersiz").toBool() == _rkResimGecerli(resim_->text())) resimIsareti();
  for (auto *ob : govde_->findChildren<QLabel *>(QStringLiteral("onizlemeBasligi")))
    ob->setText(baslik_->text().isEmpty() ? QStringLiteral("Önizleme") : baslik_->text());
  for (auto *om : govde_->findChildren<QLabel *>(QStringLiteral("onizlemeMetni"))) {
    om->setText(metin_->text());
    om->setVisible(!metin_->text().isEmpty());
  }
  for (auto *b : govde_->findChildren<QPushButton *>(QStringLiteral("yayinla")))
    b->setEnabled(yayinlanabilir());
}

// The advertisements' list with its read state.
QWidget *MerkezReklamlari::listeCiz() {
  QVBoxLayout *ly = nullptr;
  auto *lw = merkez_isleri::_sutun(&ly, 8);
  ly->addWidget(
      ayar_ortak::yazi(QStringLiteral("Reklamlar"), lw, QStringLiteral("font-size:16px;font-weight:bold;")));
  // A list not read yet and one read but empty both land here; has_value() tells them apart, so
  // "Henüz reklam yok." is not claimed before a read has succeeded.
  if (!liste_ || liste_->isEmpty()) {
    ly->addWidget(merkez_isleri::_okumaDurumu(
        liste_.has_value(), hata_, QStringLiteral("Henüz reklam yok."),
        [this] {
          hata_.clear();
          oku();
        },
        lw));
  } else {
    QList<QWidget *> satirlar;
    for (const merkez_arka::Reklam &r : *liste_) satirlar << reklamSatiri(r);
    ly->addWidget(merkez_isleri::_liste(satirlar, lw));
  }
  return lw;
}

QWidget *MerkezReklamlari::reklamSatiri(const merkez_arka::Reklam &r) {
  const Json id = r.kimlik;
  // Made without a parent; reklamSatiri()'s caller hands the rows to _liste(), which puts them
  // into the list.
  auto *s = new QWidget;
  s->setObjectName(QStringLiteral("reklam:") + r.kimlikMetni);
  auto *h = new QHBoxLayout(s);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  auto *kare = new RenkKaresi(merkez_isleri::_renk(r.renk), false, s);
  kare->setObjectName(QStringLiteral("kare"));
  h->addWidget(kare);
  QVBoxLayout *sy = nullptr;
  auto *sutun = merkez_isleri::_sutun(&sy, 2, s);
  const QString &bas = r.baslik;
  const QString &metin = r.metin;
  auto *bl = ayar_ortak::yazi(bas, sutun, QStringLiteral("font-weight:bold;"), QStringLiteral("baslik"));
  sy->addWidget(bl);
  // The separator comes only with a short text: "Yeni künefe" alone, or "Yeni künefe · Bu hafta
  // %10 indirim".
  if (!metin.isEmpty()) bl->setText(bas + QStringLiteral(" · ") + metin);
  QStringList ekranlar;
  for (const QString &e : r.ekranlar) ekranlar << _rkEkranAdi(e);
  // After the two days come the screens, the number of targets and the time, for example "Sipariş
  // panosu, Müşteri tableti · 3 işletme · 8 sn".
  auto *alt = ayar_ortak::yazi(
      merkez_isleri::gunAdi(r.baslangic) + QStringLiteral(" – ") + merkez_isleri::gunAdi(r.bitis) +
          QStringLiteral(" · ") + ekranlar.join(QStringLiteral(", ")) + QStringLiteral(" · ") +
          QString::number(r.hedefSayisi) + QStringLiteral(" işletme · ") + r.sure + QStringLiteral(" sn"),
      sutun, {}, QStringLiteral("ayrinti"));
  ogeler::rol(alt, Rol::ikincil, QStringLiteral("font-size:12px;"));
  sy->addWidget(alt);
  h->addWidget(sutun, 1);
  const QString d = merkez_isleri::reklamDurumu(r, bugun_);
  auto *dl = ayar_ortak::yazi(d, s, {}, QStringLiteral("durum"));
  dl->setWordWrap(false);
  ogeler::rol(dl, d == QLatin1String("yayında") ? Rol::basari : Rol::ikincil);
  h->addWidget(dl);
  // The button follows the ad's switch and not its dated state, so an active ad past its last day
  // reads "bitti" but still offers "Durdur". A click asks for the opposite of the value drawn.
  const bool aktif = r.aktif;
  auto *deg = stok_ortak::kucukDugme(
      aktif ? QStringLiteral("Durdur") : QStringLiteral("Yayınla"),
      [this, r, aktif] { bilesenler::arkada(_degis(r, !aktif), this); }, false, std::nullopt, s);
  deg->setObjectName(QStringLiteral("degis"));
  h->addWidget(deg);
  auto *sil = stok_ortak::baglanti(
      QStringLiteral("sil"), [this, id] { bilesenler::arkada(_sil(id), this); }, 12, Rol::hata, s);
  sil->setObjectName(QStringLiteral("sil"));
  h->addWidget(sil);
  return s;
}
