/*
 * Builds the detail view of a past package and the history of closed restaurant bills, as Qt
 * widgets that fetch their own data in coroutines. Plain helpers first turn a stored record and
 * its list row into label and value pairs, preferring the record and falling back to the row. Each
 * widget draws once in its constructor, starts its read, keeps the answer in a member and rebuilds
 * its body from that member when the read returns. Because a widget can be destroyed during a
 * read, its coroutine checks a QPointer before touching members again. The package detail owns the
 * timeline and creates the proof widget when its record names one. Each full redraw ends by
 * emitting cizildi.
 */
#include "raporlar/gecmis_ayrinti.h"

#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_iade.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "raporlar/gecmis_gecikme.h"
#include "raporlar/raporlar_arka.h"
#include "tema/paket_gecmisi_renkleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "veri/paketler_islem.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace pgrenk = paket_gecmisi_renkleri;
using PgR = paket_gecmisi_renkleri::R;

namespace isletme_gecmis_ayrinti {

// Zero counts as absent here: the empty result makes alanlar drop the field, so a discount of 0
// leaves no line.
QString _para(std::optional<double> d) {
  if (!d || *d == 0) return {};
  return para::metin(*d);
}
QString _para(const Json &v) { return _para(json::gercekMi(v)); }

// A value that is no number, or that has no whole part to give, becomes 0, so a caller cannot tell
// it from a real 0.
qint64 tamMs(const Json &v) {
  const auto d = json::gercekMi(v);
  return d ? json::tamKisim(*d).value_or(0) : 0;
}

QString tarihSaat(const Json &v) { return tarihSaat(json::gercekMi(v)); }
// Zero and negative times count as no time. The empty text matters to alanlar, which then tries
// the row's time or leaves the field out.
QString tarihSaat(std::optional<double> d) {
  if (!d || *d <= 0) return {};
  const auto ms = json::tamKisim(*d);
  if (!ms) return {};
  return tema::tarihMetni(*ms) + u' ' + tema::saatMetni(*ms);
}

// The cut comes after the prefix is added: "DONUS-" takes 6 of the 60 characters, so at most 54 of
// the original number remain. The same package gives the same number each time.
QString donusAdisyonNo(const QString &adisyonNo) { return (QStringLiteral("DONUS-") + adisyonNo).left(60); }

namespace {
// The stored record's text, else the row's.
QString oncelikli(const QString &kayittaki, const Json &satir, std::string_view ad) {
  return kayittaki.isEmpty() ? havuz::str(satir, ad) : kayittaki;
}
}  // namespace

// The order of the calls below is the order on screen. Empty values are dropped, so the length of
// the list depends on the data; izgaraCiz compares the labels one position at a time to decide
// whether it can keep its widgets. Before the record is read the caller passes an empty object,
// and the row alone fills the list.
QList<QPair<QString, QString>> alanlar(const Json &kayit, const Json &satir,
                                       const std::optional<gecmis::Gecikme> &gecikme) {
  QList<QPair<QString, QString>> l;
  // The labels are UTF-8 char literals with Turkish letters, hence the explicit fromUtf8.
  auto ekle = [&l](const char *etiket, const QString &deger) {
    if (!deger.isEmpty()) l.append({QString::fromUtf8(etiket), deger});
  };
  const raporlar_arka::PaketAyrintisi k = raporlar_arka::paketAyrintisi(kayit);
  const raporlar_arka::PaketBilgisi s = raporlar_arka::paketBilgisi(satir);
  ekle("Müşteri", oncelikli(k.musteriAdi, satir, "musteriAdi"));
  ekle("Telefon", k.telefon);
  ekle("Adres", oncelikli(k.adres, satir, "adres"));
  ekle("Açıklama", k.aciklama);
  ekle("Müşteri notu", k.musteriNotu);
  ekle("Sipariş no", k.siparisNo);
  ekle("Fiş no", k.fisNo);
  ekle("Platform", havuz::str(satir, "platform"));
  ekle("Ödeme", havuz::str(satir, "odemeTuru"));
  ekle("Ara toplam", _para(k.araToplam));
  ekle("İndirim", _para(k.indirim));
  ekle("Teslimat ücreti", _para(k.teslimatUcreti));
  // The total is taken from the row, not the record, and bypasses _para, so a total of 0 is not
  // filtered out as a discount of 0 would be.
  ekle("Tutar", para::metin(s.genelToplam));
  // Collecting the non-empty parts first keeps the separator out when only a name or only a phone
  // is known. With neither, the join is empty and the field is dropped.
  QStringList kurye;
  for (const char *a : {"kuryeAd", "kuryeTel"}) {
    const QString s = havuz::str(satir, a);
    if (!s.isEmpty()) kurye << s;
  }
  ekle("Kurye", kurye.join(QStringLiteral(" · ")));
  // The record's time wins only if it yields a text; a missing or zero one falls back to the
  // row's. The cancel and courier drop times further down have no such fallback.
  QString alinma = tarihSaat(k.alinma);
  if (alinma.isEmpty()) alinma = tarihSaat(s.alinma);
  ekle("Alınma", alinma);
  QString teslim = tarihSaat(k.teslim);
  if (teslim.isEmpty()) teslim = tarihSaat(s.teslim);
  ekle("Teslim", teslim);
  ekle("İptal", tarihSaat(k.iptal));
  ekle("Kurye bıraktı", tarihSaat(k.birakma));
  // A part of 0 minutes is left out: 5 for the shop and 0 for the courier gives "Dükkan 5 dk". If
  // both are 0 the field disappears. The label "Gecikme" is also matched in izgaraCiz, so the two
  // must change together.
  if (gecikme) {
    QStringList g;
    if (gecikme->dukkan > 0) g << QStringLiteral("Dükkan %1 dk").arg(gecikme->dukkan);
    if (gecikme->kurye > 0) g << QStringLiteral("Kurye %1 dk").arg(gecikme->kurye);
    ekle("Gecikme", g.join(QStringLiteral(" · ")));
  }
  return l;
}

// Builds the package that carries a serviced item back to the customer. Name and address fall back
// to the row, while phone and products come from the record alone. The price of 0 and the cash
// payment are starting values; the text shown after creation tells the user to edit them in the
// pool.
Json donusPaketi(const Json &kayit, const Json &satir) {
  Json p = Json::object();
  p["adisyonNo"] = json::ss(donusAdisyonNo(havuz::str(satir, "adisyonNo")));
  const raporlar_arka::PaketAyrintisi k = raporlar_arka::paketAyrintisi(kayit);
  p["musteriAdi"] = json::ss(oncelikli(k.musteriAdi, satir, "musteriAdi"));
  p["telefon"] = json::ss(k.telefon);
  p["adres"] = json::ss(oncelikli(k.adres, satir, "adres"));
  p["aciklama"] = "Hizmet dönüşü: alınan ürün müşteriye geri teslim edilecek";
  p["urunler"] = json::ss(k.urunler);
  p["genelToplam"] = 0;
  p["platform"] = "Hizmet dönüşü";
  p["odemeTuru"] = "Nakit";
  return p;
}

// The lower bound belongs to the wider layout: 1024 gives 3, 1023 gives 2, 639 gives 1. The result
// is never 0, which izgaraCiz relies on when it divides by it.
int sutunSayisi(int genislik) {
  if (genislik >= 1024) return 3;
  if (genislik >= 640) return 2;
  return 1;
}

// Strict decoding rejects the whole text at the first bad character, where the default would skip
// it and go on. Empty text and bytes that are not a readable image also give nullopt, so a
// returned image is never null.
std::optional<QImage> gorselCoz(const QString &b64) {
  const auto r = QByteArray::fromBase64Encoding(b64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!r || b64.isEmpty()) return std::nullopt;
  QImage i = QImage::fromData(*r);
  if (i.isNull()) return std::nullopt;
  return i;
}

}  // namespace isletme_gecmis_ayrinti

namespace gecmisAyr = isletme_gecmis_ayrinti;

namespace gecmis::detail {}  // namespace gecmis::detail

namespace {
// A boy of 0 adds no font-size rule, so the label keeps the size it would have anyway.
QLabel *ayrintiGriYazi(const QString &metin, QWidget *ust, int boy = 0) {
  auto *l = new ogeler::SarilanEtiket(metin, ust);
  l->setWordWrap(true);
  ogeler::rol(l, ogeler::Rol::ikincil, boy ? QStringLiteral("font-size:%1px;").arg(boy) : QString());
  return l;
}
}  // namespace

// ---------------------------------------------------------------- timeline

ZamanCizelgesi::ZamanCizelgesi(QString kod, QString anahtar, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), anahtar_(std::move(anahtar)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The layout must exist before ciz adds to it, and ciz comes before oku so that the read state
  // is visible while the answer is awaited.
  ciz();
  oku();
}

// Local time with seconds but without the year.
QString ZamanCizelgesi::_saat(qint64 ms) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
  return t.toString(QStringLiteral("dd.MM HH:mm:ss"));
}

// The returned task is not awaited by its callers; the coroutine runs on by itself. That is why
// errors end in hata_ here and why ben is tested after the wait, before any member is used.
QCoro::Task<> ZamanCizelgesi::oku() {
  QPointer<ZamanCizelgesi> ben(this);
  try {
    Json c = co_await raporlar_arka::zamanCizelgesi(kod_, anahtar_);
    if (!ben) co_return;
    // An answer that is not an object is stored as an empty one. cevap_ is then set, and ciz
    // leaves the read state instead of waiting on.
    cevap_ = c.is_object() ? c : Json::object();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

// Replaces the whole body. While cevap_ is unset it shows the read state, which gets hata_ and a
// way to retry; once it is set it shows the events.
void ZamanCizelgesi::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  if (!cevap_) {
    // The retry clears the old error before reading again. Nothing is redrawn at that moment; oku
    // calls ciz when the new read ends, in success or failure.
    auto *l = OkumaDurumu::cizilen(
        QStringLiteral("cizelgeOkumasi"), hata_,
        [this] {
          hata_.clear();
          oku();
        },
        g);
    d->addWidget(l);
  } else {
    auto *b = new QLabel(QStringLiteral("Paketin hareketleri"), g);
    b->setStyleSheet(QStringLiteral("font-weight:600;"));
    d->addWidget(b);
    auto *kutu = new QFrame(g);
    kutu->setObjectName(QStringLiteral("hareketler"));
    ogeler::rol(kutu, ogeler::Rol::yuzeyDugmesi, QStringLiteral("QFrame#hareketler{border-radius:8px;}"));
    auto *kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(1, 1, 1, 1);
    kd->setSpacing(0);
    // Counts the rows drawn so far, for the dividing lines: the first row has none above it, and
    // the closing strip gets one only if an event precedes it.
    int n = 0;
    const raporlar_arka::Cizelge cz = raporlar_arka::cizelge(*cevap_);
    for (const raporlar_arka::CizelgeOlayi &o : cz.olaylar) {
      const QString &tur = o.tur;
      const qint64 zaman = o.zaman;
      auto *satir = new QFrame(kutu);
      satir->setObjectName(QStringLiteral("olay"));
      satir->setProperty("tur", tur);
      // The object name in the selector keeps the colours and borders on the row itself. QLabel
      // derives from QFrame, so a bare QFrame rule would also reach the time and text labels
      // inside.
      satir->setStyleSheet(
          QStringLiteral("QFrame#olay{background:%1;border-left:4px solid %2;%3}")
              .arg(tema::css(pgrenk::olayZemini(tur)), tema::css(pgrenk::olayCizgisi(tur)),
                   n ? QStringLiteral("border-top:1px solid %1;").arg(pgrenk::css(PgR::kenar)) : QString()));
      auto *sd = new QHBoxLayout(satir);
      sd->setContentsMargins(10, 6, 10, 6);
      auto *s = new QLabel(_saat(zaman), satir);
      s->setObjectName(QStringLiteral("saat"));
      ogeler::rol(s, ogeler::Rol::orta, QStringLiteral("font-family:monospace;font-size:12px;"));
      // Measured after the role has set the monospace font, so the hint fits the text as drawn.
      // The minimum keeps the time whole while the text beside it takes the remaining width and
      // wraps.
      s->setMinimumWidth(s->sizeHint().width());
      s->setAlignment(Qt::AlignTop | Qt::AlignLeft);
      sd->addWidget(s, 0, Qt::AlignTop);
      auto *m = new ogeler::SarilanEtiket(o.metin, satir);
      m->setObjectName(QStringLiteral("metin"));
      m->setWordWrap(true);
      sd->addWidget(m, 1, Qt::AlignTop);
      kd->addWidget(satir);
      ++n;
    }
    // The closing strip is drawn even when there are no events, so the box is never empty.
    auto *serit = new ogeler::SarilanEtiket(cz.sonMetin, kutu);
    serit->setObjectName(QStringLiteral("son"));
    serit->setProperty("durum", cz.sonDurum);
    serit->setWordWrap(true);
    serit->setStyleSheet(
        QStringLiteral("QLabel#son{background:%1;color:%2;font-weight:600;padding:6px 10px;%3}")
            .arg(tema::css(pgrenk::sonZemini(cz.sonDurum)), pgrenk::css(PgR::acikYazi),
                 n ? QStringLiteral("border-top:1px solid %1;").arg(pgrenk::css(PgR::kenar)) : QString()));
    kd->addWidget(serit);
    d->addWidget(kutu);
  }
  govde_ = g;
  duzen_->addWidget(g);
  Q_EMIT cizildi();
}

// ---------------------------------------------------------------- proof

namespace gecmis::detail {

TeslimKaniti::TeslimKaniti(QString kod, QString anahtar, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), anahtar_(std::move(anahtar)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // With no proof read yet, this first ciz hides the widget; it shows itself only once oku has
  // brought an image text.
  ciz();
  oku();
}

QCoro::Task<> TeslimKaniti::oku() {
  QPointer<TeslimKaniti> ben(this);
  try {
    Json c = co_await raporlar_arka::teslimKaniti(kod_, anahtar_);
    if (!ben) co_return;
    if (c.is_object()) kanit_ = std::move(c);
  } catch (...) {
    // A proof that cannot be read takes no space; the rest of the detail stands.
    if (!ben) co_return;
  }
  // Decoded once here and kept, so that toggling the size only rescales resim_. An image that
  // cannot be decoded leaves resim_ empty, and ciz draws a plain box in its place.
  if (kanit_) resim_ = gecmisAyr::gorselCoz(havuz::str(*kanit_, "gorsel"));
  ciz();
}

void TeslimKaniti::degistir() {
  buyuk_ = !buyuk_;
  ciz();
}

// Makes the plain image label clickable. degistir replaces gorsel_ while its own press is still
// being delivered, so the event is consumed with true. Events of a replaced label no longer match
// gorsel_ and go to the base class.
bool TeslimKaniti::eventFilter(QObject *o, QEvent *e) {
  if (o == gorsel_ && e->type() == QEvent::MouseButtonPress) {
    degistir();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void TeslimKaniti::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  // The label belonged to the body just removed. It is reset before the early return below, so
  // eventFilter never compares with a stale pointer.
  gorsel_ = nullptr;
  const QString b64 = kanit_ ? havuz::str(*kanit_, "gorsel") : QString();
  if (b64.isEmpty()) {
    hide();
    Q_EMIT cizildi();
    return;
  }
  show();
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(4);
  const raporlar_arka::KanitBilgisi kb = raporlar_arka::kanitBilgisi(*kanit_);
  const bool imza = kb.imza;
  auto *b = ayrintiGriYazi(
      QStringLiteral("Teslim kanıtı (%1, %2):")
          .arg(imza ? QStringLiteral("imza") : QStringLiteral("fotoğraf"), gecmisAyr::tarihSaat(kb.zaman)),
      g);
  b->setObjectName(QStringLiteral("baslik"));
  d->addWidget(b);
  gorsel_ = new QLabel(g);
  gorsel_->setObjectName(QStringLiteral("gorsel"));
  ogeler::rol(gorsel_, ogeler::Rol::listeKutusu, QStringLiteral("QLabel#gorsel{border-radius:8px;}"));
  gorsel_->setToolTip(buyuk_ ? QStringLiteral("Küçült") : QStringLiteral("Büyüt"));
  gorsel_->setCursor(Qt::PointingHandCursor);
  // The small view is at most 160 high, the enlarged one 80 percent of the window: a window of
  // 1000 allows 800, and one of 150 would give 120 but is raised to 160.
  const int pencere = window() ? window()->height() : 0;
  const int enCok = buyuk_ ? std::max(160, pencere * 8 / 10) : 160;
  if (resim_) {
    // The 2 px taken off the height are added back to the label around the picture. A 400x800
    // image in the small view, with a width of 300, is limited by the height: 158 high, so 79
    // wide, in a label of 81x160. The width limit never falls below 200, which covers a widget
    // that has not been laid out yet.
    const QSize boy = resim_->size().scaled(QSize(std::max(width(), 200), enCok - 2), Qt::KeepAspectRatio);
    gorsel_->setPixmap(
        QPixmap::fromImage(resim_->scaled(boy, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    gorsel_->setFixedSize(boy + QSize(2, 2));
  } else {
    // There is a proof but no picture to show, so the box has a fixed size with the heading above
    // it.
    gorsel_->setFixedSize(160, std::min(enCok, 120));
  }
  gorsel_->installEventFilter(this);
  d->addWidget(gorsel_, 0, Qt::AlignLeft);
  govde_ = g;
  duzen_->addWidget(g);
  Q_EMIT cizildi();
}

}  // namespace gecmis::detail

// ---------------------------------------------------------------- detail

GecmisPaketAyrintisi::GecmisPaketAyrintisi(QString kod, Json satir, std::optional<gecmis::Gecikme> gecikme,
                                           QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), satir_(std::move(satir)), gecikme_(gecikme) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(16, 8, 16, 12);
  duzen_->setSpacing(8);
  // A failed read leaves the row's own fields: only loading here.
  yukleniyor_ = new OkumaDurumu(nullptr, this);
  yukleniyor_->setObjectName(QStringLiteral("yukleniyor"));
  yukleniyor_->kenarlariAyarla(0, 0, 0, 0);
  duzen_->addWidget(yukleniyor_);
  izgara_ = new QWidget(this);
  izgara_->setObjectName(QStringLiteral("alanlar"));
  izgaraDuzeni_ = new QGridLayout(izgara_);
  izgaraDuzeni_->setContentsMargins(0, 0, 0, 0);
  izgaraDuzeni_->setHorizontalSpacing(32);
  izgaraDuzeni_->setVerticalSpacing(4);
  duzen_->addWidget(izgara_);
  // Created before the first ciz, which looks up the position of cizelge_ to place the middle part
  // above it. The timeline reads its own data, independent of the record read below.
  cizelge_ = new ZamanCizelgesi(kod_, _anahtar(), this);
  duzen_->addWidget(cizelge_);
  ciz();
  oku();
}

QString GecmisPaketAyrintisi::_anahtar() const { return havuz::str(satir_, "_anahtar"); }

QCoro::Task<> GecmisPaketAyrintisi::oku() {
  QPointer<GecmisPaketAyrintisi> ben(this);
  const QString anahtar = _anahtar();
  try {
    Json c = co_await raporlar_arka::paketKaydi(kod_, anahtar);
    if (!ben) co_return;
    if (c.is_object()) kayit_ = std::move(c);
  } catch (...) {
    // The row's own fields stay shown; the note says what may be missing.
    if (!ben) co_return;
  }
  // Set after a failed read too: yuklendi_ says the wait is over, while kayit_ says whether a
  // record came. ciz needs both, since the loading state ends either way but the actions require a
  // record.
  yuklendi_ = true;
  ciz();
}

// Goes to izgaraCiz and not to ciz, because ciz would rebuild the middle part and with it a new
// TeslimKaniti that reads its proof again at each change of the delay. An equal value does
// nothing.
void GecmisPaketAyrintisi::gecikmeAyarla(const std::optional<gecmis::Gecikme> &g) {
  if (g == gecikme_) return;
  gecikme_ = g;
  izgaraCiz();
}

// Only a change in the number of columns needs a new grid: 700 to 900 keeps 2, while 1000 to 1030
// goes from 2 to 3.
void GecmisPaketAyrintisi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  if (gecmisAyr::sutunSayisi(e->size().width()) != sutun_) izgaraCiz();
}

// Recomputes the fields and the column count, keeping the previous ones for comparison. If the
// labels and columns are the same it sets texts in the existing widgets; otherwise it empties the
// grid and fills it again.
void GecmisPaketAyrintisi::izgaraCiz() {
  const QList<QPair<QString, QString>> eski = alanlar_;
  const int eskiSutun = sutun_;
  alanlar_ = gecmisAyr::alanlar(kayit_.value_or(Json::object()), satir_, gecikme_);
  sutun_ = gecmisAyr::sutunSayisi(width());
  const QString soluk = pgrenk::css(PgR::ikinci);
  // The text is shown as rich text, so label and value are escaped and a "<" in an address appears
  // as typed. Passing the three values in one arg call also leaves a "%1" inside a value
  // untouched.
  auto yazi = [&soluk](const QPair<QString, QString> &a) {
    return QStringLiteral("<span style=\"color:%1\">%2: </span>%3")
        .arg(soluk, a.first.toHtmlEscaped(), a.second.toHtmlEscaped());
  };
  // The delay, which changes live, is painted (no text layout, no new
  // layout of the page for a figure of as many digits).
  auto parcalar = [](const QPair<QString, QString> &a) {
    return QList<gecmis::YaziParcasi>{{a.first + u':', pgrenk::renk(PgR::ikinci)}, {a.second, std::nullopt}};
  };
  auto boyali = [](const QPair<QString, QString> &a) { return a.first == u"Gecikme"; };
  // The same fields in the same columns (a live delay): only the changed texts are set.
  if (sutun_ == eskiSutun && izgaraDuzeni_->count() == alanlar_.size() && eski.size() == alanlar_.size()) {
    bool ayni = true;
    for (int i = 0; ayni && i < alanlar_.size(); ++i) ayni = eski[i].first == alanlar_[i].first;
    if (ayni) {
      // Widgets are added in the order of alanlar_, so index i in the grid is field i. The casts
      // pick the way of setting the text, because the delay is not a QLabel.
      for (int i = 0; i < alanlar_.size(); ++i) {
        QWidget *w = izgaraDuzeni_->itemAt(i)->widget();
        if (auto *l = qobject_cast<QLabel *>(w))
          l->setText(yazi(alanlar_[i]));
        else if (auto *b = qobject_cast<gecmis::detail::BoyaliYazi *>(w))
          b->parcalarAyarla(parcalar(alanlar_[i]));
      }
      return;
    }
  }
  // takeAt hands the layout item to the caller, hence the delete. Deleting the item does not
  // delete its widget, which is removed separately.
  while (QLayoutItem *o = izgaraDuzeni_->takeAt(0)) {
    if (o->widget()) bilesenler::cikarSonraSil(o->widget());
    delete o;
  }
  // Runs over 3 columns, the most sutunSayisi returns, and not just the current ones: after a
  // change from 3 to 1, columns 1 and 2 would otherwise keep their stretch and take up width.
  for (int c = 0; c < 3; ++c) izgaraDuzeni_->setColumnStretch(c, c < sutun_ ? 1 : 0);
  for (int i = 0; i < alanlar_.size(); ++i) {
    QWidget *w;
    if (boyali(alanlar_[i])) {
      auto *b = new gecmis::detail::BoyaliYazi(QStringLiteral(" "), izgara_);
      b->parcalarAyarla(parcalar(alanlar_[i]));
      w = b;
    } else {
      auto *l = new ogeler::SarilanEtiket(yazi(alanlar_[i]), izgara_);
      l->setTextFormat(Qt::RichText);
      l->setWordWrap(true);
      l->setTextInteractionFlags(Qt::TextSelectableByMouse);
      w = l;
    }
    w->setProperty("etiket", alanlar_[i].first);
    // Fills row by row: with 3 columns, field 4 goes to row 1, column 1.
    izgaraDuzeni_->addWidget(w, i / sutun_, i % sutun_, Qt::AlignTop);
  }
}

// Refreshes the grid and rebuilds the middle part between the fields and the timeline. It runs
// before the read, after it, and twice while a return package is created, so it must draw
// correctly from whatever kayit_, yuklendi_ and donus_ hold at that moment.
void GecmisPaketAyrintisi::ciz() {
  if (yuklendi_) yukleniyor_->icerikGoster();
  izgaraCiz();
  if (orta_) bilesenler::cikarSonraSil(orta_);
  // Both pointed into the removed body, and they stay null unless the return part is drawn again.
  donusDugmesi_ = nullptr;
  donusMetni_ = nullptr;
  auto *o = new QWidget(this);
  auto *d = new QVBoxLayout(o);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  const raporlar_arka::PaketAyrintisi k = raporlar_arka::paketAyrintisi(kayit_ ? *kayit_ : Json::object());
  const QString &urunler = k.urunler;
  if (!urunler.isEmpty()) {
    d->addWidget(ayrintiGriYazi(QStringLiteral("Ürünler:"), o));
    auto *u = new ogeler::SarilanEtiket(urunler, o);
    u->setObjectName(QStringLiteral("urunler"));
    u->setWordWrap(true);
    u->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;padding:6px 8px;").arg(pgrenk::yariSaydamZemin()));
    d->addWidget(u);
  }
  if (!k.teslimKaniti.isEmpty()) d->addWidget(new gecmis::detail::TeslimKaniti(kod_, _anahtar(), o));
  const QString platform = havuz::str(satir_, "platform");
  const bool adresVar = !k.adres.isEmpty();
  // The address must come from the record; one that only the row holds does not bring up the
  // button, although donusPaketi could fall back to it.
  if (platform == u"Alım · Hizmet" && kayit_ && adresVar) {
    auto *satir = new QWidget(o);
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    auto *b = new QPushButton(QStringLiteral("Geri teslimatı oluştur"), satir);
    b->setObjectName(QStringLiteral("donus"));
    ogeler::rol(b, ogeler::Rol::birincil);
    // donus_ holds the whole state of the action: empty before a try, "mesgul" while it runs,
    // "tamam" when done, and any other text is an error message shown beside the button. After an
    // error the button stays enabled for another try.
    b->setEnabled(donus_ != u"mesgul" && donus_ != u"tamam");
    connect(b, &QPushButton::clicked, this, [this] { _donusOlustur(); });
    sd->addWidget(b);
    QString m;
    if (donus_ == u"tamam")
      m = QStringLiteral("Teslimat paketi Havuz'a eklendi; ücret ve ödemeyi oradan düzenleyebilirsiniz.");
    else if (donus_.isEmpty() || donus_ == u"mesgul")
      m = QStringLiteral("İşlenen ürün müşteriye geri götürülür.");
    else
      m = donus_;
    auto *t = ayrintiGriYazi(m, satir);
    t->setObjectName(QStringLiteral("donusMetni"));
    sd->addWidget(t, 1);
    d->addWidget(satir);
    donusDugmesi_ = b;
    donusMetni_ = t;
  }
  // Offered only for delivered packages whose platform does not start with "Alım", so it never
  // appears together with the return button above.
  if (kayit_ && havuz::str(satir_, "durum") == u"teslimEdildi" &&
      !platform.startsWith(QStringLiteral("Alım")) && adresVar) {
    auto *iade = new kasa_iade::IadeGonder(kod_, satir_, *kayit_, o);
    iade->setObjectName(QStringLiteral("iadeGonder"));
    d->addWidget(iade);
  }
  // Waits for yuklendi_, since during loading the missing phone and address would only mean that
  // the record has not come yet.
  if (yuklendi_ && !adresVar && k.telefon.isEmpty()) {
    auto *n = ayrintiGriYazi(
        QStringLiteral(
            "Müşteri bilgileri (telefon, adres, ürünler) saklama süresi dolduğu için silinmiş olabilir."),
        o, 12);
    n->setObjectName(QStringLiteral("saklamaNotu"));
    d->addWidget(n);
  }
  orta_ = o;
  // Placed at the index of the timeline, which moves down, so the order stays fields, middle part,
  // timeline after each rebuild.
  duzen_->insertWidget(duzen_->indexOf(cizelge_), o);
  Q_EMIT cizildi();
}

QCoro::Task<> GecmisPaketAyrintisi::_donusOlustur() {
  // Stops a second package from a repeated call while one is being created or after one succeeded.
  // An error text passes, which allows the retry.
  if (donus_ == u"mesgul" || donus_ == u"tamam") co_return;
  QPointer<GecmisPaketAyrintisi> ben(this);
  // Set before ciz and before the wait, so the button is redrawn disabled while the request runs.
  donus_ = QStringLiteral("mesgul");
  ciz();
  Json p = gecmisAyr::donusPaketi(kayit_.value_or(Json::object()), satir_);
  // Kept in the coroutine's own frame, so it stays valid if the widget is destroyed during the
  // call.
  const QString kod = kod_;
  QString sonuc;
  try {
    co_await Paketler::ekle(kod, std::move(p), false);
    sonuc = QStringLiteral("tamam");
  } catch (...) {
    sonuc = paketler::hataMetni(std::current_exception());
    // An empty donus_ means that nothing was tried, so an error without a message needs a text or
    // the failure would not be shown.
    if (sonuc.isEmpty()) sonuc = QStringLiteral("Oluşturulamadı.");
  }
  // If the widget is gone, only the display of the result is skipped.
  if (!ben) co_return;
  donus_ = sonuc;
  ciz();
}

// ---------------------------------------------------------------- in-restaurant history

RestoranIciGecmis::RestoranIciGecmis(QString kod, QString ilk, QString son, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ilk_(std::move(ilk)), son_(std::move(son)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  _oku();
}

// An unchanged range causes no read. A new one starts at the first page, since the old page number
// may not exist in it; the bills already drawn stay until the answer comes.
void RestoranIciGecmis::gunleriAyarla(const QString &ilk, const QString &son) {
  if (ilk == ilk_ && son == son_) return;
  ilk_ = ilk;
  son_ = son;
  sayfa_ = 0;
  _oku();
}

// Negative pages become 0. The early ciz updates the page bar at once from sayfa_, and _oku draws
// again when the page's answer arrives.
void RestoranIciGecmis::sayfaSec(int sayfa) {
  sayfa_ = std::max(0, sayfa);
  ciz();
  _oku();
}

// At most one bill is open: a click on the open one closes it, a click on another moves the
// opening there. The items are already in cevap_, so no read is needed.
void RestoranIciGecmis::hesapTikla(qint64 id) {
  acik_ = (acik_ == id) ? std::nullopt : std::optional<qint64>(id);
  ciz();
}

// Each read takes the next number, and an answer counts only if no later read has started. If read
// 4 returns after read 5 began, 4 differs from sayac_ and its result or error is dropped, so a
// slow page cannot overwrite a newer one.
QCoro::Task<> RestoranIciGecmis::_oku() {
  const quint64 benim = ++sayac_;
  QPointer<RestoranIciGecmis> ben(this);
  try {
    Json c = co_await raporlar_arka::restoranIciGecmis(kod_, ilk_, son_, sayfa_);
    if (!ben || sayac_ != benim) co_return;
    cevap_ = c.is_object() ? std::move(c) : Json::object();
    hata_.clear();
  } catch (...) {
    if (!ben || sayac_ != benim) co_return;
    // cevap_ keeps the earlier answer. ciz tests hata_ first, so the error is what shows, until a
    // later successful read clears it.
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

void RestoranIciGecmis::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // ikiSutun_ is the layout last drawn, so a redraw happens only when the width crosses 640: from
  // 630 to 650, but not from 600 to 630.
  if ((e->size().width() >= 640) != ikiSutun_) ciz();
}

namespace {
// The settings card, its surface and shadow in its own edge (2 at the sides,
// 1 above, 3 below): the margins the callers give hold that edge.
GolgeliKart *restoranKarti(QWidget *ust, int aralik) {
  auto *k = new GolgeliKart({}, aralik, 0, 12, ust);
  k->kenarAyarla(tema::Rol::kenar);  // the card role's 1 px outline
  k->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return k;
}

// The summary card: the number of bills, the total, each payment's total and
// the deleted orders.
GolgeliKart *restoranOzeti(const raporlar_arka::RestoranOzeti &c, QWidget *g) {
  const qint64 adet = c.adet;
  auto *ozet = restoranKarti(g, 0);
  ozet->setObjectName(QStringLiteral("ozet"));
  ozet->duzen()->setContentsMargins(17, 12, 17, 14);
  auto *akis = new QWidget(ozet);
  ozet->duzen()->addWidget(akis);
  auto *od = new ogeler::AkisDuzeni(akis, 16);
  od->setContentsMargins(0, 0, 0, 0);
  // Takes HTML, so callers must escape any text that comes from the data, as the payment names
  // below are.
  auto ekle = [akis, od](const QString &html, const QString &ad = {}) {
    auto *l = new QLabel(html, akis);
    l->setTextFormat(Qt::RichText);
    if (!ad.isEmpty()) l->setObjectName(ad);
    od->addWidget(l);
  };
  ekle(QStringLiteral("<b>%1</b> kapanan hesap").arg(adet), QStringLiteral("hesapSayisi"));
  ekle(QStringLiteral("Toplam <b>%1</b>").arg(para::tlIki(c.toplam).toHtmlEscaped()),
       QStringLiteral("toplam"));
  for (const raporlar_arka::RestoranOdemesi &o : c.odemeler) {
    ekle(QStringLiteral("<span style=\"color:%1\">%2: %3 (%4)</span>")
             .arg(pgrenk::css(PgR::saatYazi), o.odeme.toHtmlEscaped(), para::tlIki(o.toplam),
                  QString::number(o.adet)));
  }
  const qint64 iptal = c.iptal;
  // No deleted orders, no entry: a count of 0 is not shown.
  if (iptal > 0)
    ekle(QStringLiteral("<span style=\"color:%1\">%2 silinen sipariş</span>")
             .arg(pgrenk::css(PgR::iptalYazi))
             .arg(iptal),
         QStringLiteral("iptal"));
  return ozet;
}

// The best sellers card (at most 20, in two columns on a wide page); none
// without products.
GolgeliKart *restoranUrunleri(const raporlar_arka::RestoranOzeti &c, bool ikiSutun, QWidget *g) {
  const QList<raporlar_arka::RestoranUrunu> &urunler = c.urunler;
  if (!urunler.isEmpty()) {
    auto *k = restoranKarti(g, -1);
    k->setObjectName(QStringLiteral("urunler"));
    auto *kd = k->duzen();
    kd->setContentsMargins(17, 12, 17, 14);
    auto *b = new QLabel(QStringLiteral("En çok satanlar"), k);
    b->setStyleSheet(QStringLiteral("font-weight:600;"));
    kd->addWidget(b);
    auto *iz = new QGridLayout;
    iz->setHorizontalSpacing(24);
    const int sutun = ikiSutun ? 2 : 1;
    // Rounds up, and the grid is then filled downwards: 5 products in 2 columns give (5 + 1) / 2 =
    // 3 rows, so product index 3 goes to row 0 of column 1, and the ranks read down each column.
    const int satirSayisi = (int(urunler.size()) + sutun - 1) / sutun;
    for (int i = 0; i < urunler.size(); ++i) {
      auto *s = new QWidget(k);
      s->setObjectName(QStringLiteral("urun"));
      auto *sd = new QHBoxLayout(s);
      sd->setContentsMargins(0, 2, 0, 2);
      auto *no = new QLabel(QString::number(i + 1) + u'.', s);
      ogeler::rol(no, ogeler::Rol::sonuk, QStringLiteral("font-size:11px;"));
      no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      no->setFixedWidth(24);
      sd->addWidget(no);
      auto *ad = new QLabel(urunler[i].ad, s);
      ad->setObjectName(QStringLiteral("ad"));
      ad->setMinimumWidth(40);
      // Ignored takes the name's own length out of the layout, so a long name cannot widen the
      // card; it gets the space that is left, at least 40.
      ad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      sd->addWidget(ad, 1);
      auto *a = new QLabel(QStringLiteral("<b>%1 adet</b>").arg(urunler[i].adet), s);
      sd->addWidget(a);
      auto *t = new QLabel(para::tlIki(urunler[i].tutar), s);
      ogeler::rol(t, ogeler::Rol::orta);
      t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      sd->addWidget(t);
      iz->addWidget(s, i % satirSayisi, i / satirSayisi);
    }
    kd->addLayout(iz);
    return k;
  }
  return nullptr;
}

// The opened bill under its row: its opening, closing and length, then its
// items with their amounts.
QFrame *restoranAcikHesap(const raporlar_arka::KapananHesap &h, QWidget *hk) {
  auto *ac = new QFrame(hk);
  ac->setObjectName(QStringLiteral("acikHesap"));
  ogeler::rol(ac, ogeler::Rol::acikPencere);
  auto *ad = new QVBoxLayout(ac);
  ad->setContentsMargins(24, 6, 14, 8);
  const qint64 acilis = h.acilis, kapanis = h.kapanis;
  // Divided as double so that the fraction reaches the rounding: 150000 ms arrives as 2.5 minutes,
  // where integer division would already have made it 2. If no whole number results, 0 is shown.
  const qint64 dk = json::enYakinTam(double(kapanis - acilis) / 60000.0).value_or(0);
  auto *sure = ayrintiGriYazi(QStringLiteral("Açılış %1 · kapanış %2 · %3 dk")
                                  .arg(teslim_kurye::gunSaat(acilis), teslim_kurye::gunSaat(kapanis))
                                  .arg(dk),
                              ac, 12);
  sure->setObjectName(QStringLiteral("sure"));
  ad->addWidget(sure);
  for (const raporlar_arka::HesapKalemi &k : h.kalemler) {
    auto *ks = new QWidget(ac);
    ks->setObjectName(QStringLiteral("kalem"));
    auto *kd = new QHBoxLayout(ks);
    kd->setContentsMargins(0, 0, 0, 0);
    auto *kad = new ogeler::SarilanEtiket(k.adet + QStringLiteral(" × ") + k.ad, ks);
    kad->setWordWrap(true);
    kd->addWidget(kad, 1);
    // An item without an amount gets no label at all, which keeps it distinct from an amount of 0.
    if (k.tutar) {
      auto *kt = new QLabel(para::tlIki(*k.tutar), ks);
      kt->setObjectName(QStringLiteral("kalemTutari"));
      ogeler::rol(kt, ogeler::Rol::orta);
      kd->addWidget(kt);
    }
    ad->addWidget(ks);
  }
  return ac;
}
}  // namespace

void RestoranIciGecmis::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  // Stored for resizeEvent, which compares the new width with the layout drawn here.
  ikiSutun_ = width() >= 640;
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(12);
  // Stored before the early return below, so the next ciz also removes a body that shows only the
  // read state.
  govde_ = g;
  duzen_->addWidget(g);
  // A failed read, also a re-read, shows in the read state in place of the
  // bills.
  if (!hata_.isEmpty() || !cevap_) {
    auto *l = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return _oku(); }, this, g);
    d->addWidget(l);
    Q_EMIT cizildi();
    return;
  }
  const raporlar_arka::RestoranOzeti c = raporlar_arka::restoranOzeti(*cevap_);
  const qint64 adet = c.adet;
  // Summary.
  d->addWidget(restoranOzeti(c, g));
  // Best sellers.
  if (auto *k = restoranUrunleri(c, ikiSutun_, g)) d->addWidget(k);
  // Bills.
  d->addWidget(hesaplarKarti(c, g));
  // 50 bills fit on one page and need no bar; 51 bring it up. The count is that of the whole
  // range, not of the page.
  if (adet > 50) d->addWidget(sayfaCubugu(adet, g));
  Q_EMIT cizildi();
}

// The bills card: one row for each bill, the open one followed by its items.
QWidget *RestoranIciGecmis::hesaplarKarti(const raporlar_arka::RestoranOzeti &c, QWidget *g) {
  auto *hk = restoranKarti(g, 0);
  hk->setObjectName(QStringLiteral("hesaplar"));
  auto *hd = hk->duzen();
  hd->setContentsMargins(3, 6, 3, 8);
  int n = 0;
  for (const Json &hesap : c.hesaplar) {
    const raporlar_arka::KapananHesap h = raporlar_arka::kapananHesap(hesap);
    const qint64 id = h.id;
    if (n) {
      auto *ayrac = new QFrame(hk);
      ayrac->setFixedHeight(1);
      ogeler::rol(ayrac, ogeler::Rol::kenarDolgusu);
      hd->addWidget(ayrac);
    }
    ++n;
    hd->addWidget(hesapSatiri(h, id, hk));
    // acik_ holds a bill's id, not its position, so the bill stays open through redraws and opens
    // again whenever the answer contains it.
    if (acik_ && *acik_ == id) hd->addWidget(restoranAcikHesap(h, hk));
  }
  // n counted the rows for the separators; still 0 here, it means the range has no bills on this
  // page.
  if (!n) {
    auto *b = ayrintiGriYazi(QStringLiteral("Bu tarihlerde kapanan hesap yok."), hk);
    b->setObjectName(QStringLiteral("bos"));
    b->setContentsMargins(14, 10, 14, 10);
    hd->addWidget(b);
  }
  return hk;
}

// One bill's row: time, table, area, its items in short, payment and total.
QWidget *RestoranIciGecmis::hesapSatiri(const raporlar_arka::KapananHesap &h, qint64 id, QWidget *hk) {
  // The id is captured by value because h belongs to the caller's loop and is gone by the time of
  // a click.
  auto *satir = new gecmis::detail::Tiklanan([this, id] { hesapTikla(id); }, hk);
  satir->setObjectName(QStringLiteral("hesap"));
  satir->setProperty("id", id);
  satir->setCursor(Qt::PointingHandCursor);
  auto *sd = new QHBoxLayout(satir);
  sd->setContentsMargins(14, 8, 14, 8);
  auto *zaman = ayrintiGriYazi(teslim_kurye::gunSaat(h.kapanis), satir, 12);
  // The common minimum of 84 lines up the badges of the rows; a longer time text widens its own
  // row instead of being cut.
  zaman->setFixedWidth(std::max(84, zaman->sizeHint().width()));
  sd->addWidget(zaman);
  auto *etiket = ogeler::paletRozeti(QStringLiteral("Masa ") + h.masa + QStringLiteral(" ✓"),
                                     pgrenk::renk(PgR::anaZemin), pgrenk::renk(PgR::anaYazi), satir);
  sd->addWidget(etiket);
  const QString &alan = h.alan;
  if (!alan.isEmpty()) sd->addWidget(ayrintiGriYazi(alan, satir, 12));
  QStringList kisa;
  for (const raporlar_arka::HesapKalemi &k : h.kalemler) kisa << k.adet + QStringLiteral("x ") + k.ad;
  auto *kl = new ogeler::SarilanEtiket(kisa.join(QStringLiteral(", ")), satir);
  kl->setTextFormat(Qt::PlainText);  // product names from the backend
  kl->setWordWrap(true);
  // The stretch below gives the items the free width, and this minimum keeps a narrow page from
  // squeezing them to nothing.
  kl->setMinimumWidth(60);
  sd->addWidget(kl, 1);
  const QString &odeme = h.odeme;
  auto *ol = new QLabel(odeme.isEmpty() ? QStringLiteral("—") : odeme, satir);
  ol->setTextFormat(Qt::PlainText);
  ogeler::rol(ol, ogeler::Rol::orta);
  sd->addWidget(ol);
  auto *tl = new QLabel(para::tlIki(h.toplam), satir);
  tl->setObjectName(QStringLiteral("tutar"));
  tl->setStyleSheet(QStringLiteral("font-weight:bold;"));
  sd->addWidget(tl);
  return satir;
}

// The page bar under the bills (50 a page).
QWidget *RestoranIciGecmis::sayfaCubugu(qint64 adet, QWidget *g) {
  auto *p = new QWidget(g);
  p->setObjectName(QStringLiteral("sayfalar"));
  auto *pd = new QHBoxLayout(p);
  pd->setContentsMargins(0, 0, 0, 0);
  auto *onceki = new QPushButton(QStringLiteral("‹ Önceki"), p);
  onceki->setObjectName(QStringLiteral("onceki"));
  ogeler::rol(onceki, ogeler::Rol::sessiz);
  onceki->setEnabled(sayfa_ > 0);
  connect(onceki, &QPushButton::clicked, this, [this] { sayfaSec(sayfa_ - 1); });
  pd->addWidget(onceki);
  // Pages count from 0. With 120 bills, page 1 shows 51–100 and page 2 shows 101–120, where min
  // cuts the end from 150. The cast comes before the multiplication, so the product is computed in
  // 64 bits.
  const qint64 ilk = qint64(sayfa_) * 50 + 1, son = std::min<qint64>(qint64(sayfa_) * 50 + 50, adet);
  auto *m = new QLabel(QStringLiteral("%1–%2 / %3").arg(ilk).arg(son).arg(adet), p);
  m->setObjectName(QStringLiteral("aralik"));
  pd->addWidget(m);
  auto *sonraki = new QPushButton(QStringLiteral("Sonraki ›"), p);
  sonraki->setObjectName(QStringLiteral("sonraki"));
  ogeler::rol(sonraki, ogeler::Rol::sessiz);
  // Enabled while bills remain after this page: with 120 bills, page 1 gives 100 < 120 and page 2
  // gives 150, which disables it.
  sonraki->setEnabled(qint64(sayfa_ + 1) * 50 < adet);
  connect(sonraki, &QPushButton::clicked, this, [this] { sayfaSec(sayfa_ + 1); });
  pd->addWidget(sonraki);
  pd->addStretch(1);
  return p;
}
