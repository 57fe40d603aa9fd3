/*
 * Draws a firm's product list with a search field, and the strips that ask whether a contacted
 * firm has answered. Both widgets work alike: the constructor draws the state it has, starts
 * yukle() in the background, and yukle() stores the result and calls ciz(), which rebuilds the
 * contents and emits cizildi(). Katalog loads once and afterwards filters the stored list as the
 * user types. IletisimHatirlatmalari loads again at intervals and after a strip is closed. Since a
 * widget can be destroyed while a load waits, the coroutines work on local copies and check a
 * QPointer before touching members again.
 */
#include "firmalar/teslim_bolge_katalog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "firmalar/teslim_hakedis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "tema/teslim_bolge_renkleri.h"

using ogeler::Rol;
using teslim_bolge_renkleri::R;

namespace teslim_bolge {

// Matches the trimmed filter against name, category and barcode joined by spaces, with both sides
// passed through kucuk(). A product "Kola", "Gazoz", "123" gives "Kola Gazoz 123", so " 123 "
// finds it by barcode. A blank filter returns the whole list, and the order of the products is
// kept.
QList<bolge_firmalari::Urun> katalogSuz(const QList<bolge_firmalari::Urun> &urunler, const QString &suzgec) {
  const QString q = teslim_firma::kucuk(suzgec.trimmed());
  if (q.isEmpty()) return urunler;
  QList<bolge_firmalari::Urun> l;
  for (const bolge_firmalari::Urun &u : urunler) {
    const QString t = u.ad + QLatin1Char(' ') + u.kategori + QLatin1Char(' ') + u.barkod;
    if (teslim_firma::kucuk(t).contains(q)) l << u;
  }
  return l;
}

// Any channel other than "whatsapp" is worded as a phone call. With hedefAd "Deniz", channel
// "whatsapp" and dk "30" the text is "Deniz firmasına WhatsApp'tan yazdınız; 30 dakika oldu. Cevap
// geldi mi?". The text must begin with hedefAd, because IletisimHatirlatmalari::ciz() looks for
// the name there to set it in bold.
QString hatirlatmaMetni(const bolge_firmalari::Hatirlatma &h) {
  const bool wa = h.kanal == u"whatsapp";
  return h.hedefAd + QStringLiteral(" firmasına ") +
         (wa ? QStringLiteral("WhatsApp'tan yazdınız") : QStringLiteral("aradınız")) + QStringLiteral("; ") +
         h.dk + QStringLiteral(" dakika oldu. Cevap geldi mi?") +
         (h.sabit ? QStringLiteral(" (sabit hat)") : QString());
}

}  // namespace teslim_bolge

Katalog::Katalog(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), kod_(std::move(isletmeKodu)), firma_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("Katalog"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  suzgec_ = new QLineEdit(this);
  suzgec_->setObjectName(QStringLiteral("urunAra"));
  suzgec_->setPlaceholderText(QStringLiteral("Ürünlerde ara"));
  suzgec_->setFixedWidth(224);
  suzgec_->hide();
  connect(suzgec_, &QLineEdit::textChanged, this, [this] { listeyiCiz(); });
  // Shows the loading text first; the layout and the filter field must exist by now, since ciz()
  // uses both.
  ciz();
  bilesenler::arkada(yukle(), this);
}

QCoro::Task<> Katalog::yukle() {
  QPointer<Katalog> ben(this);
  QString kod = kod_;
  QString firma = firma_;
  QList<bolge_firmalari::Urun> l;
  QString hata;
  try {
    l = co_await bolge_firmalari::katalog(kod, firma);
  } catch (...) {
    // The failure is kept as text and applied after the try block, so success and failure share
    // the check that the widget still exists.
    hata = teslim_firma::hataYazisi(std::current_exception());
  }
  if (!ben) co_return;
  // A failed load shows its failure, not the text of an empty catalogue.
  hata_ = hata;
  // Giving urunler_ a value ends the loading state, even after a failure, when the list is empty.
  // hata_ must be set as well, or ciz() would report an empty catalogue.
  urunler_ = std::move(l);
  ciz();
}

// Reads the names from the rows now drawn, so the result follows the filter. The closing stretch
// has no widget and is skipped; without a drawn list the result is empty.
QStringList Katalog::satirlar() const {
  QStringList l;
  if (liste_)
    for (int i = 0; i < liste_->count(); ++i)
      if (auto *w = liste_->itemAt(i)->widget()) l << w->property("ad").toString();
  return l;
}

void Katalog::ciz() {
  suzgec_->hide();
  // The filter field may sit inside the box about to be cleared. Taking it back first keeps it,
  // its text and its connection alive. liste_ belongs to that same box, so it is reset before the
  // clearing.
  suzgec_->setParent(this);
  liste_ = nullptr;
  bilesenler::duzeniBosalt(duzen_);
  auto satir = [this](const QString &metin, Rol rol, const char *ad) {
    auto *l = new QLabel(metin, this);
    l->setObjectName(QString::fromLatin1(ad));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    ogeler::rol(l, rol, QStringLiteral("font-size:12px;"));
    duzen_->addWidget(l);
  };
  // The order of the tests matters: a failed load also leaves an empty list, so the failure must
  // be tested before emptiness.
  if (!urunler_) {
    satir(QStringLiteral("Ürünler yükleniyor…"), Rol::ikincil, "durum");
  } else if (!hata_.isEmpty()) {
    satir(hata_, Rol::hata, "hata");
  } else if (urunler_->isEmpty()) {
    satir(QStringLiteral("Satışta fiyatlı ürün yok."), Rol::ikincil, "bos");
  } else {
    auto *kutu = new QFrame(this);
    kutu->setObjectName(QStringLiteral("katalogKutusu"));
    ogeler::rol(kutu, Rol::zemin, QStringLiteral("border-radius:8px;"));
    auto *kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(10, 8, 10, 8);
    // Eight products are listed without a filter field; the ninth brings it in.
    if (urunler_->size() > 8) {
      kd->addWidget(suzgec_);
      suzgec_->show();
    }
    auto *kaydir = bilesenler::kaydirmaAlani(kutu);
    kaydir->setMaximumHeight(224);
    auto *ic = new QWidget;
    // The layout is set on the inner widget before setWidget(), as QScrollArea requires for the
    // contents to show. The scroll area then owns that widget.
    liste_ = new QVBoxLayout(ic);
    liste_->setContentsMargins(0, 0, 0, 0);
    liste_->setSpacing(2);
    kaydir->setWidget(ic);
    kd->addWidget(kaydir);
    auto *not_ = new QLabel(QStringLiteral("Sipariş için bağlantı kurun ya da sitesinden verin."), kutu);
    ogeler::rol(not_, Rol::ikincil, QStringLiteral("font-size:12px;"));
    kd->addWidget(not_);
    duzen_->addWidget(kutu);
    listeyiCiz();
  }
  Q_EMIT cizildi();
}

// Redraws the rows alone, leaving the filter field in place so that typing is not interrupted. It
// does nothing while there is no list layout, and it does not emit cizildi().
void Katalog::listeyiCiz() {
  if (!liste_ || !urunler_) return;
  bilesenler::duzeniBosalt(liste_);
  for (const bolge_firmalari::Urun &u :
       teslim_bolge::katalogSuz(*urunler_, suzgec_->isVisible() ? suzgec_->text() : QString())) {
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("urun"));
    // Holds the unescaped name for satirlar(), since the label text carries markup.
    s->setProperty("ad", u.ad);
    auto *sd = new QHBoxLayout(s);
    sd->setContentsMargins(0, 0, 0, 0);
    // The label is rich text, so name and category are escaped before the markup is added. Both
    // values go into one arg() call, so a "%1" inside a category is not replaced.
    QString metin = u.ad.toHtmlEscaped();
    const QString kategori = u.kategori;
    if (!kategori.isEmpty())
      metin += QStringLiteral(" <span style=\"color:%1\">· %2</span>")
                   .arg(tema::css(tema::Rol::metinIkincil), kategori.toHtmlEscaped());
    auto *ad = new QLabel(metin, s);
    ad->setTextFormat(Qt::RichText);
    ogeler::rol(ad, Rol::metin, QStringLiteral("font-size:12px;"));
    sd->addWidget(ad, 1);
    auto *fiyat = new QLabel(teslim_hakedis_duzeni::tlYaz(u.fiyat), s);
    fiyat->setObjectName(QStringLiteral("fiyat"));
    ogeler::rol(fiyat, Rol::metin, QStringLiteral("font-size:12px;font-weight:700;"));
    sd->addWidget(fiyat);
    liste_->addWidget(s);
  }
  liste_->addStretch(1);
}

IletisimHatirlatmalari::IletisimHatirlatmalari(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("IletisimHatirlatmalari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(6);
  ciz();
  bilesenler::arkada(yukle(), this);
  yenileme_.araliklaYenile(this, [this] { bilesenler::arkada(yukle(), this); });
}

// Stops the interval before the members that the reload uses are destroyed.
IletisimHatirlatmalari::~IletisimHatirlatmalari() { yenileme_.durdur(); }

QCoro::Task<> IletisimHatirlatmalari::yukle() {
  QPointer<IletisimHatirlatmalari> ben(this);
  QString kod = kod_;
  QList<bolge_firmalari::Hatirlatma> l;
  try {
    l = co_await bolge_firmalari::hatirlatmalarim(kod);
  } catch (...) {
    // The strips only remind: a failed load (no list) hides them until the next one.
  }
  if (!ben) co_return;
  liste_ = std::move(l);
  ciz();
}

// The id and the state are taken by value, because the redraw after the reload removes the strip
// whose button started this call. The reload runs after a failed close too, so the strips follow
// what the backend returns.
QCoro::Task<> IletisimHatirlatmalari::kapat(Json id, QString durum) {
  QPointer<IletisimHatirlatmalari> ben(this);
  QString kod = kod_;
  try {
    co_await bolge_firmalari::hatirlatmaKapat(kod, std::move(id), durum);
  } catch (...) {
    // A failed close is not shown: the reminder stays while the backend returns it.
  }
  if (!ben) co_return;
  co_await yukle();
}

void IletisimHatirlatmalari::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // With no reminders the whole widget is hidden, so it takes no room in the page.
  setVisible(!liste_.isEmpty());
  for (const bolge_firmalari::Hatirlatma &h : std::as_const(liste_)) {
    auto *serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("hatirlatma"));
    serit->setStyleSheet(
        QStringLiteral("QFrame#hatirlatma{background:%1;border:1px solid %2;border-radius:8px;}")
            .arg(teslim_bolge_renkleri::css(R::hatirlatZemin), teslim_bolge_renkleri::css(R::hatirlatKenar)));
    auto *sd = new QHBoxLayout(serit);
    sd->setContentsMargins(12, 8, 12, 8);
    QString metin = teslim_bolge::hatirlatmaMetni(h).toHtmlEscaped();
    // The name is escaped like the text, so the prefix and its length agree: "A&B" becomes
    // "A&amp;B", and mid(7) continues right after it. An empty name is left out, as it would give
    // an empty bold tag.
    const QString ad = h.hedefAd.toHtmlEscaped();
    if (!ad.isEmpty() && metin.startsWith(ad))
      metin = QStringLiteral("<b>") + ad + QStringLiteral("</b>") + metin.mid(ad.size());
    auto *e = new QLabel(metin, serit);
    e->setObjectName(QStringLiteral("metin"));
    e->setTextFormat(Qt::RichText);
    e->setWordWrap(true);
    e->setStyleSheet(
        QStringLiteral("color:%1;font-size:13px;").arg(teslim_bolge_renkleri::css(R::hatirlatYazi)));
    sd->addWidget(e, 1);
    // The handlers keep their own copy, because h refers to an element of liste_, which the next
    // load replaces.
    const Json id = h.id;
    // The helper captures by reference and is used within this pass of the loop; the action f is
    // moved into the connection, where it lives as long as the button.
    auto dugme = [&](const QString &yazi, const char *nesneAdi, bool dolu, std::function<void()> f) {
      auto *b = new QPushButton(yazi, serit);
      b->setObjectName(QString::fromLatin1(nesneAdi));
      if (dolu)
        ogeler::rol(b, Rol::birincil, QStringLiteral("font-size:12px;padding:3px 10px;"));
      else
        b->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;border:1px solid %2;border-radius:6px;font-size:12px;"
                           "padding:3px 10px;background:%3;}")
                .arg(teslim_bolge_renkleri::css(R::hatirlatYazi),
                     teslim_bolge_renkleri::css(R::hatirlatKenar), tema::css(tema::Rol::yuzey)));
      connect(b, &QPushButton::clicked, this, [f = std::move(f)] { f(); });
      sd->addWidget(b);
    };
    dugme(QStringLiteral("Cevap geldi"), "cevapGeldi", true,
          [this, id] { bilesenler::arkada(kapat(id, QStringLiteral("cevap")), this); });
    // The call button appears when there is a number, and pressing it leaves the reminder open;
    // the other two buttons close it with "cevap" or "vazgec".
    const QString tel = h.telefon;
    if (!tel.isEmpty())
      dugme(QStringLiteral("Ara"), "ara", false,
            [tel] { teslim_bolge::acBekleme(QStringLiteral("tel:") + teslim_bolge::sadeTel(tel)); });
    dugme(QStringLiteral("Vazgeç"), "vazgec", false,
          [this, id] { bilesenler::arkada(kapat(id, QStringLiteral("vazgec")), this); });
    duzen_->addWidget(serit);
  }
  Q_EMIT cizildi();
}
