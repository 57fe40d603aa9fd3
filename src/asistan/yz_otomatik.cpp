/*
 * Shows the automatic mode as nothing, a one-line strip or a full card, and sends the user's
 * changes to it. The free functions choose the form and the wording from a status value alone,
 * while the widget keeps the latest status in durum_. Two paths feed it: the timer drives oku, and
 * the card's controls pass their requests to yap, which takes the new status from the answer. Both
 * redraw through ciz, which discards the old body and builds another. Whatever must outlast a
 * redraw, such as the typed instruction, the chosen hours or the fold state, therefore lives in
 * the widget's members.
 */
#include "asistan/yz_otomatik.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_parcalar.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yz_otomatik {

// Drops the "basladi" records and keeps the rest in their given order. Both the card's list and
// yeniIslemVar go through here, so a bare start never counts as something done.
QList<asistan_arka::OtomatikIslem> islemler(const asistan_arka::OtomatikDurum &d) {
  QList<asistan_arka::OtomatikIslem> l;
  for (const asistan_arka::OtomatikIslem &i : d.islemler)
    if (i.tur != QLatin1String("basladi")) l << i;
  return l;
}

// Tells whether the mode did real work since d.baslangic, leaving out summaries and endings. The
// bound is inclusive: with baslangic 1000, an action at 1000 counts and one at 999 does not. An
// action without a time is taken as 0, so it counts only if baslangic is 0 or less.
bool yeniIslemVar(const asistan_arka::OtomatikDurum &d) {
  const double bas = d.baslangic;
  for (const asistan_arka::OtomatikIslem &i : islemler(d)) {
    const QString &t = i.tur;
    if (t == QLatin1String("ozet") || t == QLatin1String("bitti")) continue;
    if (i.zaman.value_or(0) >= bas) return true;
  }
  return false;
}

// The order of the tests matters. Without a status the answer is "yok" even if the card was asked
// for, and ciz relies on that before it dereferences durum_. A request to open then wins over the
// strip, and a mode that is off keeps its strip only while yeniIslemVar finds work to report.
QString bicim(const std::optional<asistan_arka::OtomatikDurum> &d, bool acilsin, bool genisletildi) {
  if (!d) return QStringLiteral("yok");
  if (acilsin || genisletildi) return QStringLiteral("tam");
  if (d->acik || yeniIslemVar(*d)) return QStringLiteral("serit");
  return QStringLiteral("yok");
}

// Returns plain text, so a caller that shows it as rich text must escape it first. The summary is
// cut to its first 120 characters without an ellipsis: one of 150 loses its last 30.
QString seritMetni(const asistan_arka::OtomatikDurum &d) {
  QString s =
      d.acik ? QStringLiteral("Otomatik mod açık · ") + d.bitis.value_or(QString()) + QStringLiteral(" kadar")
             : QStringLiteral("Otomatik modda yapılanlar");
  const QString &ozet = d.sonOzet;
  if (!ozet.isEmpty()) s += QStringLiteral(" — ") + ozet.left(120);
  return s;
}

QString turAdi(const QString &tur) {
  static const QMap<QString, QString> m = {{"paket_ata", "Paket atama"},
                                           {"kuryeye_mesaj", "Kuryeye mesaj"},
                                           {"kurye_cagir", "Kurye çağrısı"},
                                           {"mesai_istegi", "Mesai isteği"},
                                           {"mesai_programi", "Mesai programı"},
                                           {"ozet", "Özet"},
                                           {"basladi", "Başladı"},
                                           {"bitti", "Bitti"}};
  // An unknown kind falls back to its own key, so the row still shows a label.
  return m.value(tur, tur);
}

}  // namespace yz_otomatik

namespace {
// Each pair holds the value sent with the request and the label shown. The order matters too:
// ayarSatiri falls back to index 1, "normal", when the status carries an unknown frequency.
const QList<QPair<QString, QString>> &_sikliklar() {
  static const QList<QPair<QString, QString>> l = {
      {"yogun", "Her şey sende (her yeni pakette bakar)"},
      {"normal", "Normal (önemli durumda bakar)"},
      {"tasarruflu", "Tasarruflu (yalnız ciddi durumda, az harcar)"}};
  return l;
}

// A frame that reports a mouse release through a callback. In the strip that callback ends in ciz,
// which removes this same frame while its event is still being handled, so the removal must not
// destroy it on the spot.
class _Serit : public QFrame {
 public:
  std::function<void()> tiklandi;
  using QFrame::QFrame;

 protected:
  void mouseReleaseEvent(QMouseEvent *) override {
    if (tiklandi) tiklandi();
  }
};
}  // namespace

YzOtomatik::YzOtomatik(QString kod, bool acilsin, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), acilsin_(acilsin) {
  setObjectName(QStringLiteral("YzOtomatik"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The instruction field is created once and lent to each new card, so the text being typed
  // survives the periodic redraws.
  talimat_ = new QLineEdit(this);
  talimat_->setObjectName(QStringLiteral("talimat"));
  talimat_->setPlaceholderText(
      QStringLiteral("Talimat (isteğe bağlı): ör. gece 23'ten sonra mesai isteği gönderme"));
  talimat_->setMaxLength(1000);
  talimat_->hide();
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yz_kontrol::okumaAraligiMs());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { oku(); });
  zamanlayici_->start();
  // With no status yet, this first draw hides the widget. The read that follows is started by hand
  // because the timer first fires after a full interval.
  ciz();
  oku();
}

void YzOtomatik::acilsinAyarla(bool acilsin) {
  if (acilsin == acilsin_) return;
  acilsin_ = acilsin;
  ciz();
}

QString YzOtomatik::bicim() const { return yz_otomatik::bicim(durum_, acilsin_, genis_); }

void YzOtomatik::genislet() {
  genis_ = true;
  ciz();
}

// Reads the status and redraws. An empty result keeps the last known status on screen, yet okundu
// is still emitted, so the signal means that a read ended, not that it succeeded.
QCoro::Task<> YzOtomatik::oku() {
  QPointer<YzOtomatik> ben(this);
  const std::optional<asistan_arka::OtomatikDurum> c = co_await isletme_yz_ortak::otomatikDurum(kod_);
  // The widget may be destroyed while the call is pending, so no member may be touched before this
  // check.
  if (!ben) co_return;
  if (c) {
    durum_ = *c;
    ciz();
  }
  Q_EMIT okundu();
}

// Runs one request for the card's controls. The first redraw disables them through mesgul_ and
// clears the old error; the second enables them again and shows the outcome. A failure leaves
// durum_ unchanged and puts its text in hata_, which stays through later reads until the next
// request starts.
QCoro::Task<> YzOtomatik::yap(QCoro::Task<Json> cagri) {
  QPointer<YzOtomatik> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  Json c;
  QString hata;
  try {
    c = co_await std::move(cagri);
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // Only a JSON object is taken as the new status; any other answer leaves the shown one in place.
  if (hata.isEmpty() && c.is_object()) durum_ = asistan_arka::otomatikDurumu(c);
  hata_ = hata;
  mesgul_ = false;
  ciz();
}

void YzOtomatik::ciz() {
  // The instruction field keeps its focus through the redraw.
  QWidget *odakli = bilesenler::odagiAl({talimat_});
  // The guard runs on every return, including the early one for "yok", and gives focus back only
  // if the field ended up in a visible form.
  const auto odagiVer = qScopeGuard([odakli] {
    if (odakli && odakli->isVisibleTo(odakli->window())) odakli->setFocus();
  });
  // The field must leave the old body before that body is removed. As its child it would be
  // deleted with it, leaving talimat_ dangling and the typed text lost. Hiding it keeps it from
  // appearing loose in the widget when the strip is drawn.
  talimat_->setParent(this);
  talimat_->hide();
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  const QString b = bicim();
  setVisible(b != QLatin1String("yok"));
  if (b == QLatin1String("yok")) return;
  // Safe to dereference here, since an empty durum_ gives "yok" and has already returned.
  const asistan_arka::OtomatikDurum &d = *durum_;
  const bool acik = d.acik;
  const QString &ozet = d.sonOzet;
  if (b == QLatin1String("serit"))
    govde_ = serit(d, acik);
  else
    govde_ = kart(d, acik, ozet);
  duzen_->addWidget(govde_);
  // Shown before the scope ends, because the focus guard tests visibility and a field inside a
  // hidden body would fail it.
  govde_->show();
}

// The folded strip: the state in one line; a click opens the card.
QWidget *YzOtomatik::serit(const asistan_arka::OtomatikDurum &d, bool acik) {
  auto *s = new _Serit(this);
  s->setObjectName(QStringLiteral("otomatikSerit"));
  s->setCursor(Qt::PointingHandCursor);
  ogeler::rol(s, acik ? ogeler::Rol::basariKutusu : ogeler::Rol::kart, QStringLiteral("border-radius:10px;"));
  auto *h = new QHBoxLayout(s);
  h->setContentsMargins(12, 8, 12, 8);
  auto *l = new QLabel(s);
  l->setObjectName(QStringLiteral("seritMetni"));
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  // The label is rich text, so the summary is escaped before the markup is added; a "<" in it then
  // shows as a character.
  l->setText(yz_otomatik::seritMetni(d).toHtmlEscaped() + QStringLiteral(" <u>göster</u>"));
  h->addWidget(l, 1);
  s->tiklandi = [this] { genislet(); };
  return s;
}

// The card: the title with the state badge, the settings row, the last
// summary, what the automatic mode did and the error.
QWidget *YzOtomatik::kart(const asistan_arka::OtomatikDurum &d, bool acik, const QString &ozet) {
  auto *k = new QFrame(this);
  k->setObjectName(QStringLiteral("otomatikKart"));
  ogeler::rol(k, acik ? ogeler::Rol::basariKutusu : ogeler::Rol::kart, QStringLiteral("border-radius:10px;"));
  auto *v = new QVBoxLayout(k);
  v->setContentsMargins(12, 10, 12, 10);
  auto *baslik = new QHBoxLayout;
  baslik->addWidget(yz_parcalar::yazi(QStringLiteral("Her şeyi yapay zekâ düzenlesin"), k, ogeler::Rol::metin,
                                      QStringLiteral("font-weight:700;")));
  if (acik) {
    auto *r = yz_parcalar::yazi(
        QStringLiteral("Açık · ") + d.bitis.value_or(QString()) + QStringLiteral(" kadar"), k,
        ogeler::Rol::rozet, QStringLiteral("border-radius:8px;padding:2px 8px;font-size:12px;"));
    r->setObjectName(QStringLiteral("acikRozeti"));
    r->setWordWrap(false);
    baslik->addWidget(r);
  }
  baslik->addStretch();
  v->addLayout(baslik);
  ayarSatiri(v, k, d, acik);
  if (!ozet.isEmpty()) {
    auto *o = new QLabel(k);
    o->setObjectName(QStringLiteral("sonOzet"));
    o->setWordWrap(true);
    o->setTextFormat(Qt::RichText);
    o->setText(QStringLiteral("<b>Son özet: </b>") + ozet.toHtmlEscaped());
    ogeler::rol(o, ogeler::Rol::yuzey, QStringLiteral("padding:6px;border-radius:6px;"));
    v->addWidget(o);
  }
  // This list can hold only summaries or endings, in which case the section still appears, with a
  // count of 0.
  const QList<asistan_arka::OtomatikIslem> islemler = yz_otomatik::islemler(d);
  if (!islemler.isEmpty()) v->addWidget(islemBolumu(k, islemler, acik));
  if (!hata_.isEmpty()) {
    auto *h = yz_parcalar::yazi(hata_, k, ogeler::Rol::hata);
    h->setObjectName(QStringLiteral("otomatikHatasi"));
    v->addWidget(h);
  }
  return k;
}

// The settings row: the frequency and the stop button while the mode is on;
// what the mode does, its hours, the instruction and the start button while it
// is off.
void YzOtomatik::ayarSatiri(QVBoxLayout *v, QFrame *k, const asistan_arka::OtomatikDurum &d, bool acik) {
  auto *siklik = new QComboBox(k);
  siklik->setObjectName(QStringLiteral("siklik"));
  const QString &su = d.siklik;
  int secili = 1;
  for (int i = 0; i < _sikliklar().size(); ++i) {
    siklik->addItem(_sikliklar()[i].second, _sikliklar()[i].first);
    if (_sikliklar()[i].first == su) secili = i;
  }
  siklik->setCurrentIndex(secili);
  siklik->setEnabled(!mesgul_);
  // The activated signal comes only from a user's choice, so filling the box and setting its index
  // on each redraw sends nothing. A choice is sent at once, even while the mode is off, which is
  // why the start request below carries no frequency.
  connect(siklik, &QComboBox::activated, this,
          [this, siklik](int i) { yap(asistan_arka::otomatikSiklik(kod_, siklik->itemData(i).toString())); });
  auto *satir = new QWidget(k);
  auto *sd = new ogeler::AkisDuzeni(satir, 8);
  if (acik) {
    const QString &talimat = d.talimat;
    if (!talimat.isEmpty())
      sd->addWidget(yz_parcalar::yazi(QStringLiteral("Talimat: ") + talimat, satir, ogeler::Rol::ikincil));
    sd->addWidget(siklik);
    siklik->setParent(satir);
    if (d.sonCalisma)
      sd->addWidget(yz_parcalar::yazi(QStringLiteral("Son inceleme ") + *d.sonCalisma, satir,
                                      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    auto *dur = new QPushButton(QStringLiteral("Durdur, ben devralıyorum"), satir);
    dur->setObjectName(QStringLiteral("durdur"));
    ogeler::rol(dur, ogeler::Rol::tehlikeCizgi);
    dur->setEnabled(!mesgul_);
    connect(dur, &QPushButton::clicked, this,
            [this] { yap(asistan_arka::otomatikAyarla(kod_, json::nesne("acik", false))); });
    sd->addWidget(dur);
  } else {
    v->addWidget(yz_parcalar::yazi(
        QStringLiteral("Siz yokken asistan yeni paket geldiğinde ve belli aralıklarla önce kısa bir ön "
                       "kontrol yapar (bekleyen paket, müsait kurye, paydos, gecikme); yalnız gerekiyorsa "
                       "yapay zekâ devreye girer ve sizin adınıza işlem yapar: bekleyen paketi kuryeye "
                       "atar, geciken kuryeye mesaj gönderir ya da çağırır, yoğunlukta mesaide olmayan "
                       "kuryeye mesai başlatma isteği gönderir, tek günlük mesai programını değiştirir. "
                       "Döndüğünüzde yaptıklarının özetini burada görür, paket atamasını, program "
                       "değişikliğini ve mesai isteğini geri alabilirsiniz. Harcama aylık asistan "
                       "sınırınızdan düşer."),
        k, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    sd->addWidget(siklik);
    siklik->setParent(satir);
    auto *saat = new QComboBox(satir);
    saat->setObjectName(QStringLiteral("saat"));
    for (int s : {1, 2, 4, 6, 8, 12}) saat->addItem(QString::number(s) + QStringLiteral(" saat"), s);
    // The choice is kept in saat_ because this box is rebuilt on each redraw. A value outside the
    // list would give index -1 and leave the box with no selection.
    saat->setCurrentIndex(saat->findData(saat_));
    connect(saat, &QComboBox::activated, this, [this, saat](int i) {
      const int s = saat->itemData(i).toInt();
      // Item data that does not convert to a number gives 0, which is replaced by 4 hours.
      saat_ = s > 0 ? s : 4;
    });
    sd->addWidget(saat);
    talimat_->setParent(satir);
    talimat_->setMinimumWidth(220);
    sd->addWidget(talimat_);
    // Changing a widget's parent hides it, and ciz hid it as well, so the field must be shown
    // explicitly.
    talimat_->show();
    auto *ac = new QPushButton(QStringLiteral("Otomatiğe al"), satir);
    ac->setObjectName(QStringLiteral("otomatigeAl"));
    ogeler::rol(ac, ogeler::Rol::birincil);
    ac->setEnabled(!mesgul_);
    connect(ac, &QPushButton::clicked, this, [this] {
      Json a = json::nesne("acik", true, "saat", saat_);
      // The instruction is read at the click, so the request carries the text as it stands then,
      // not as it was when the card was drawn.
      a["talimat"] = json::ss(talimat_->text());
      yap(asistan_arka::otomatikAyarla(kod_, std::move(a)));
    });
    sd->addWidget(ac);
  }
  v->addWidget(satir);
}

// What the automatic mode did, folded under its count.
QWidget *YzOtomatik::islemBolumu(QFrame *k, const QList<asistan_arka::OtomatikIslem> &islemler, bool acik) {
  // The count covers actions only, while the rows below include summaries and endings: a list of
  // "ozet", "paket_ata" and "bitti" gives a count of 1 and three rows.
  int sayi = 0;
  for (const asistan_arka::OtomatikIslem &i : islemler) {
    const QString &t = i.tur;
    if (t != QLatin1String("ozet") && t != QLatin1String("bitti")) ++sayi;
  }
  auto *b = yz_parcalar::yazi(
      QStringLiteral("Otomatik modda yapılanlar (") + QString::number(sayi) + QLatin1Char(')'), nullptr,
      ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  b->setObjectName(QStringLiteral("islemBasligi"));
  auto *a = new YzAcilir(
      b,
      [this, islemler](QWidget *u) {
        auto *g = new QWidget(u);
        auto *gv = new QVBoxLayout(g);
        gv->setContentsMargins(0, 0, 0, 0);
        for (const asistan_arka::OtomatikIslem &i : islemler) {
          gv->addWidget(islemSatiri(i, g));
        }
        return g;
      },
      islemlerAcik_.value_or(acik), [this](bool a) { islemlerAcik_ = a; }, k);
  return a;
}

// One action of the automatic mode: its time, kind and text, with its undo
// button; an undone action is dimmed.
QWidget *YzOtomatik::islemSatiri(const asistan_arka::OtomatikIslem &i, QWidget *g) {
  auto *s = new QWidget(g);
  s->setObjectName(QStringLiteral("islem"));
  auto *sh = new QHBoxLayout(s);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->addWidget(yz_parcalar::yazi(i.zamanYazisi, s, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;")));
  auto *c = yz_parcalar::yazi(yz_otomatik::turAdi(i.tur), s, ogeler::Rol::zemin,
                              QStringLiteral("font-size:11px;border-radius:6px;padding:1px 6px;"));
  c->setWordWrap(false);
  sh->addWidget(c);
  const bool geri = i.geriAlindi;
  sh->addWidget(yz_parcalar::yazi(i.aciklama + (geri ? QStringLiteral("  (geri alındı)") : QString()), s), 1);
  if (i.geriAlinabilir) {
    auto *d = new QPushButton(QStringLiteral("Geri al"), s);
    d->setObjectName(QStringLiteral("geriAl"));
    ogeler::rol(d, ogeler::Rol::sessiz, QStringLiteral("font-size:11px;padding:2px 8px;"));
    d->setEnabled(!mesgul_);
    // The id is copied in its raw JSON form, so the undo request returns it just as it came, and
    // the click handler does not depend on the list item.
    const Json id = i.kimlikHam;
    connect(d, &QPushButton::clicked, this, [this, id] { yap(asistan_arka::otomatikGeriAl(kod_, id)); });
    sh->addWidget(d);
  }
  if (geri) {
    auto *e = new QGraphicsOpacityEffect(s);
    e->setOpacity(0.5);
    // The effect covers the whole row with its children, and the row takes ownership of it.
    s->setGraphicsEffect(e);
  }
  return s;
}
