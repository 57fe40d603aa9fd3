/*
 * Runs the edit mode on two shared values: the record in cihaz_yetkisi::dugmeDuzenleme(), with the
 * target and its feature map, and the flag degisti(), set once a state is picked. The button
 * wrappers and the strip listen for changes of the record and redraw from it. A pick in a
 * wrapper's menu writes the state into a copy of the record, sets that copy back and then raises
 * the flag. The strip saves the map for a device or a user, depending on the record, and ends the
 * mode by clearing both values. Without a record the wrappers follow this device's own rights.
 */
#include "ortak/ogeler/dugme_duzenleme.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/olcek.h"
#include "tema/tema.h"
#include "veri/isletme_kullanicilari.h"
#include "veri/merkez.h"
#include "zemvar/cihaz.h"
#include "zemvar/paketler.h"

namespace dugme_duzenle_kipi {

namespace {
bool varsayilanKapali(const QString &k) { return cihaz_yetkisi::varsayilanKapali().contains(k); }
}  // namespace

// The string "salt" is tested first and wins over the default. After that a feature that is off by
// default needs a true value to be "tam", while one that is on by default needs a false value to
// be "gizli". A missing key has to come out as the default, because dugmeDurumYaz erases defaults.
QString dugmeDurumu(const Json &m, const QString &k) {
  const std::string a = json::ss(k);
  const Json d = m.is_object() && m.contains(a) ? m[a] : Json();
  if (d.is_string() && d.get<std::string>() == "salt") return QStringLiteral("salt");
  if (varsayilanKapali(k)) return json::dogruMu(d) ? QStringLiteral("tam") : QStringLiteral("gizli");
  return json::yanlisMi(d) ? QStringLiteral("gizli") : QStringLiteral("tam");
}

// For a feature that is on by default, "gizli" stores false and "tam" erases the key; for one that
// is off by default, "tam" stores true and "gizli" erases it. "salt" is no default, so it is
// stored in both cases. An unknown state is written like "gizli".
Json dugmeDurumYaz(const Json &m, const QString &k, const QString &d) {
  Json kopya = m.is_object() ? m : Json::object();
  const std::string a = json::ss(k);
  if (d == QLatin1String("salt")) {
    kopya[a] = "salt";
    return kopya;
  }
  const bool q = d == QLatin1String("tam");
  const bool varsayilan = !varsayilanKapali(k);
  if (q == varsayilan)
    kopya.erase(a);
  else
    kopya[a] = q;
  return kopya;
}

// Created on first use and never deleted, so the order of destruction at program exit cannot
// invalidate it.
GozlenenMantik &degisti() {
  static auto *d = new GozlenenMantik;
  return *d;
}

// A state other than "salt" and "gizli" falls through to "Tam", and durumRengi falls through to
// the matching colour.
QString durumEtiketi(const QString &d) {
  if (d == QLatin1String("salt")) return QStringLiteral("Salt");
  if (d == QLatin1String("gizli")) return QStringLiteral("Gizli");
  return QStringLiteral("Tam");
}

QString durumRengi(const QString &d) {
  if (d == QLatin1String("salt")) return renk::css(renk::Rol::metinIkincil);
  if (d == QLatin1String("gizli")) return renk::css(renk::Rol::hata);
  return renk::css(renk::Rol::basariVurgu);
}

void dugmeDuzenlemeyiBaslat(QWidget *, cihaz_yetkisi::DugmeDuzenleme kayit) {
  if (!kayit.ozellikler.is_object()) kayit.ozellikler = Json::object();
  cihaz_yetkisi::dugmeDuzenleme().ayarla(std::move(kayit));
  // Back to the panel itself: every dialog and pop-up closes.
  if (auto *p = QApplication::activePopupWidget()) p->close();
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) d->reject();
  merkez::merkezModu().ayarla(false);
  auto &sayfa = panel::panelSayfasi();
  // If the summary is already in front, the panel first moves away from it, so that opening it
  // later is a real change of page.
  if (sayfa.deger() == Sayfa::ozet) sayfa.ayarla(Sayfa::siparisler);
  // After the next frame, so that the summary page is built anew.
  QTimer::singleShot(0, qApp, [] { panel::sayfaAc(Sayfa::ozet); });
}

}  // namespace dugme_duzenle_kipi

// ---------------------------------------------------------------------------

namespace {

// The frame over a button in the edit mode; lets the pointer through to the wrapper.
class Cerceve : public QWidget {
 public:
  explicit Cerceve(QWidget *ust) : QWidget(ust) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  QString renk;

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(renk), 3));
    p.setBrush(Qt::NoBrush);
    // The 3 pixel pen is centred on the path, so an inset of 1.5 keeps the whole stroke inside the
    // widget: the left edge covers x from 0 to 3.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
  }
};

// The ring's 2 pixel pen covers 1 to 3 at the left edge. The dot is drawn with the same pen and
// begins at 4, which leaves a gap of one pixel between them.
QIcon radyo(const QString &renk, bool dolu) {
  QPixmap pm(16, 16);
  pm.fill(tema::renk(tema::Rol::saydam));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(renk), 2));
  p.drawEllipse(QRectF(2, 2, 12, 12));
  if (dolu) {
    p.setBrush(QColor(renk));
    p.drawEllipse(QRectF(5, 5, 6, 6));
  }
  return QIcon(pm);
}

}  // namespace

// The wrapper takes over the button as its child, so the button is destroyed along with it.
DuzenlenebilirDugme::DuzenlenebilirDugme(QString anahtar, QWidget *dugme, QWidget *ust)
    : QWidget(ust), anahtar_(std::move(anahtar)), dugme_(dugme) {
  setObjectName(QStringLiteral("duzenlenebilir:") + anahtar_);
  auto *l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  dugme_->setParent(this);
  l->addWidget(dugme_);
  cerceve_ = new Cerceve(this);
  cerceve_->hide();
  connect(&cihaz_yetkisi::dugmeDuzenleme(), &cihaz_yetkisi::DugmeDuzenlemeDegeri::degisti, this,
          [this] { guncelle(); });
  connect(&cihaz_yetkisi::cihazYetkisi(), &GozlenenJson::degisti, this, [this] { guncelle(); });
  guncelle();
}

// Both branches set the same properties (mouse attribute, opacity, frame, tooltip, cursor), so
// leaving the mode undoes what entering it did. A property added to one branch needs its
// counterpart in the other.
void DuzenlenebilirDugme::guncelle() {
  const auto &kip = cihaz_yetkisi::dugmeDuzenleme().deger();
  auto opaklik = [this](std::optional<double> o) {
    if (!o) {
      dugme_->setGraphicsEffect(nullptr);
      return;
    }
    // The widget owns its effect and deletes the former one when another is set, so a new effect
    // on every call does not pile up.
    auto *e = new QGraphicsOpacityEffect(dugme_);
    e->setOpacity(*o);
    dugme_->setGraphicsEffect(e);
  };
  if (!kip) {
    const bool salt = cihaz_yetkisi::dugmeSalt(anahtar_);
    // Outside the mode a read-only button lets the mouse through to the wrapper, which swallows
    // the click.
    dugme_->setAttribute(Qt::WA_TransparentForMouseEvents, salt);
    opaklik(salt ? std::optional<double>(0.45) : std::nullopt);
    cerceve_->hide();
    setToolTip(QString());
    unsetCursor();
    return;
  }
  const QString d = dugme_duzenle_kipi::dugmeDurumu(kip->ozellikler, anahtar_);
  const double o = d == QLatin1String("salt") ? 0.7 : d == QLatin1String("gizli") ? 0.45 : 1.0;
  // In the mode this holds for every state, "tam" included: a click must reach the wrapper and
  // open the chooser instead of running the button's action.
  dugme_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  opaklik(o < 1.0 ? std::optional<double>(o) : std::nullopt);
  static_cast<Cerceve *>(cerceve_)->renk = dugme_duzenle_kipi::durumRengi(d);
  cerceve_->setGeometry(rect());
  cerceve_->show();
  cerceve_->raise();
  // A new colour alone changes no geometry, so the repaint has to be asked for.
  cerceve_->update();
  setCursor(Qt::PointingHandCursor);
  setToolTip(cihaz_yetkisi::ozellikAdi(anahtar_).value_or(anahtar_) + QStringLiteral(": ") +
             dugme_duzenle_kipi::durumEtiketi(d));
}

void DuzenlenebilirDugme::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  // The frame is not in the layout and would otherwise keep its old size.
  cerceve_->setGeometry(rect());
}

// An ignored press would go on to the parent, which would then receive the release too, and the
// chooser would not open.
void DuzenlenebilirDugme::mousePressEvent(QMouseEvent *olay) { olay->accept(); }

void DuzenlenebilirDugme::mouseReleaseEvent(QMouseEvent *olay) {
  olay->accept();
  if (!cihaz_yetkisi::dugmeDuzenleme().acik()) return;
  seciciAc(olay->globalPosition().toPoint());
}

void DuzenlenebilirDugme::seciciAc(const QPoint &genel) {
  const auto &kip = cihaz_yetkisi::dugmeDuzenleme().deger();
  if (!kip) return;
  // The former menu deletes itself on closing, and the QPointer then drops to null by itself.
  if (secici_) secici_->close();
  const QString ad = cihaz_yetkisi::ozellikAdi(anahtar_).value_or(anahtar_);
  const QString simdiki = dugme_duzenle_kipi::dugmeDurumu(kip->ozellikler, anahtar_);
  auto *m = new QMenu(this);
  m->setObjectName(QStringLiteral("durumSecici"));
  m->setAttribute(Qt::WA_DeleteOnClose);
  auto *baslik = m->addAction(ad);
  QFont kalin = m->font();
  kalin.setBold(true);
  baslik->setFont(kalin);
  baslik->setEnabled(false);
  for (const char *d : {"tam", "salt", "gizli"}) {
    const QString durum = QString::fromLatin1(d);
    auto *a = m->addAction(radyo(dugme_duzenle_kipi::durumRengi(durum), durum == simdiki),
                           dugme_duzenle_kipi::durumEtiketi(durum));
    a->setData(durum);
    if (durum == simdiki) a->setFont(kalin);
    const QString anahtar = anahtar_;
    // The record is read again at the moment of the pick, because the mode may have ended or
    // another state may have been written while the menu was open. Picking the state already shown
    // raises the flag too.
    connect(a, &QAction::triggered, this, [anahtar, durum] {
      auto kayit = cihaz_yetkisi::dugmeDuzenleme().deger();
      if (!kayit) return;
      kayit->ozellikler = dugme_duzenle_kipi::dugmeDurumYaz(kayit->ozellikler, anahtar, durum);
      cihaz_yetkisi::dugmeDuzenleme().ayarla(kayit);
      dugme_duzenle_kipi::degisti().ayarla(true);
    });
  }
  secici_ = m;
  m->popup(genel + QPoint(0, 8));
}

// ---------------------------------------------------------------------------

DugmeDuzenSeridi::DugmeDuzenSeridi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("DugmeDuzenSeridi"));
  setAttribute(Qt::WA_StyledBackground);
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(tema::kenarlar(tema::Bosluk::orta, tema::Bosluk::kisa));
  auto *fare = new QLabel(QStringLiteral("🖱"), this);
  h->addWidget(fare);
  baslik_ = new QLabel(this);
  baslik_->setObjectName(QStringLiteral("seritBasligi"));
  baslik_->setWordWrap(true);
  baslik_->setTextFormat(Qt::RichText);
  h->addWidget(baslik_, 1);
  auto *ipucu = new QLabel(QStringLiteral("yeşil: tam · gri: salt · kırmızı: gizli"), this);
  ogeler::rol(ipucu, ogeler::Rol::ikincil);
  h->addWidget(ipucu);
  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setObjectName(QStringLiteral("seritHatasi"));
  hataEtiketi_->setWordWrap(true);
  renk::stilVer(
      hataEtiketi_,
      QStringLiteral(
          "background:@hataZeminAcik;color:@hataKoyu;border-radius:6px;padding:@boslukDar @boslukAra;"));
  h->addWidget(hataEtiketi_);
  kaydetDugmesi_ = new QPushButton(this);
  kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
  h->addWidget(kaydetDugmesi_);
  vazgecDugmesi_ = new QPushButton(QStringLiteral("Vazgeç"), this);
  vazgecDugmesi_->setObjectName(QStringLiteral("vazgec"));
  h->addWidget(vazgecDugmesi_);
  connect(vazgecDugmesi_, &QPushButton::clicked, this, [this] { bitir(); });
  // One button has two roles: with nothing picked it reads "Bitti" and just ends the mode,
  // otherwise it reads "Kaydet" and saves.
  connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] {
    if (!dugme_duzenle_kipi::degisti().deger())
      bitir();
    else
      kaydet();
  });
  connect(&cihaz_yetkisi::dugmeDuzenleme(), &cihaz_yetkisi::DugmeDuzenlemeDegeri::degisti, this,
          [this] { ciz(); });
  connect(&dugme_duzenle_kipi::degisti(), &GozlenenMantik::degisti, this, [this] { ciz(); });
  ciz();
}

void DugmeDuzenSeridi::ciz() {
  const auto &kip = cihaz_yetkisi::dugmeDuzenleme().deger();
  if (!kip) {
    hide();
    return;
  }
  renk::stilVer(
      this, QStringLiteral("#DugmeDuzenSeridi{background:@uyariZemin;border-bottom:1px solid @uyariKenar;}"));
  // The label renders rich text, so the target's name is escaped to keep "<" or "&" in it from
  // being read as markup.
  baslik_->setText(QStringLiteral("<b>Düğme düzenleme: </b>") + kip->ad.toHtmlEscaped() +
                   QStringLiteral(" için. Düğmeye tıklayıp Tam / Salt / Gizli seçin."));
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  const bool degisti = dugme_duzenle_kipi::degisti().deger();
  kaydetDugmesi_->setText(degisti ? QStringLiteral("Kaydet") : QStringLiteral("Bitti"));
  kaydetDugmesi_->setEnabled(!kaydediliyor_);
  vazgecDugmesi_->setEnabled(!kaydediliyor_);
  show();
}

// Used both to cancel and after a successful save. Dropping the record discards its map, and the
// resulting redraw hides the strip.
void DugmeDuzenSeridi::bitir() {
  hata_.clear();
  dugme_duzenle_kipi::degisti().ayarla(false);
  cihaz_yetkisi::dugmeDuzenleme().ayarla(std::nullopt);
}

QCoro::Task<> DugmeDuzenSeridi::kaydet() {
  auto kayit = cihaz_yetkisi::dugmeDuzenleme().deger();
  if (!kayit || kaydediliyor_) co_return;
  // The strip can be destroyed while the save is awaited, so no member may be touched after that
  // before this pointer is checked.
  QPointer<DugmeDuzenSeridi> ben(this);
  // Set before the first await, so that a second call returns at once; ciz also disables both
  // buttons on it.
  kaydediliyor_ = true;
  hata_.clear();
  ciz();
  std::optional<QString> hata;
  try {
    if (kayit->tur == QLatin1String("cihaz")) {
      const QString hedef = kayit->hedef;
      const Json ozellikler = kayit->ozellikler;
      co_await Cihaz::ozellikKaydet(hedef, ozellikler);
    } else {
      // A target that parses as a whole number is sent as a number, any other as text: "42"
      // becomes 42, "a7" stays "a7".
      bool sayi = false;
      const qlonglong n = kayit->hedef.toLongLong(&sayi);
      Json id = sayi ? Json(n) : Json(json::ss(kayit->hedef));
      const QString firma = kayit->firma.value_or(QString());
      const Json ozellikler = kayit->ozellikler;
      (void)co_await isletme_kullanicilari::dugmeler(firma, id, ozellikler);
    }
  } catch (const std::exception &h) {
    hata = paketler::hataMetni(h);
  }
  if (!ben) {
    // The strip went away; a successful save still ends the mode.
    if (!hata) {
      dugme_duzenle_kipi::degisti().ayarla(false);
      cihaz_yetkisi::dugmeDuzenleme().ayarla(std::nullopt);
    }
    co_return;
  }
  // Cleared before either redraw so that the buttons work again. After a failure the record and
  // the flag stay, so the same map can be saved once more.
  kaydediliyor_ = false;
  if (hata) {
    hata_ = *hata;
    ciz();
  } else {
    bitir();
  }
}
