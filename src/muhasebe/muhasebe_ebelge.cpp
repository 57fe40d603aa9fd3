/*
 * Shows a period's e-documents in a table and lets the user open, send or cancel them. A read
 * started by yenile ends in veriAyarla, which fills BelgeModeli and then has ciz rebuild the
 * notices above the table. The delegate draws the action links and turns a click into
 * eylemIstendi, which EBelgeler::eylem hands to a coroutine; sending and cancelling mark the id as
 * busy and finish with a new read. Those coroutines hold a QPointer to the tab and test it after
 * waiting, because the tab may be destroyed meanwhile. Painting and hit testing share
 * eylemAlanlari, so links react exactly where they are drawn.
 */
#include "muhasebe/muhasebe_ebelge.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "muhasebe/muhasebe_fatura_penceresi.h"
#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "zemvar/para.h"

namespace muhasebe_ebelge {

namespace {

// The column weights of the header and the rows.
constexpr int esnekler[] = {2, 2, 2, 3, 2, 2, 3, 2};
// Must equal the length of esnekler, since resizeEvent indexes that array up to this count; the
// switch in data() and the titles in the EBelgeler constructor follow the same column order.
constexpr int sutunSayisi = 8;
constexpr int satirYuksekligi = 46;
// The two columns BelgeCizici paints itself; the others go through the standard delegate.
constexpr int durumSutunu = 6, eylemSutunu = 7;

QFont kucuk(QFont f, int px) {
  f.setPixelSize(px);
  return f;
}

}  // namespace

QString turAdi(const QString &tur) {
  if (tur == QLatin1String("e_fatura")) return QStringLiteral("e-Fatura");
  if (tur == QLatin1String("e_arsiv")) return QStringLiteral("e-Arşiv");
  if (tur == QLatin1String("e_adisyon")) return QStringLiteral("e-Adisyon");
  return tur;
}

// The fields are filled in the order text, background, text colour. An unknown state keeps its raw
// code as the text on neutral colours, so a new state still shows up in the table.
Rozet durumRozeti(const QString &durum) {
  using tema::Rol;
  if (durum == QLatin1String("taslak"))
    return {QStringLiteral("Taslak (bağlantı bekliyor)"), Rol::zemin, Rol::metinKoyu};
  if (durum == QLatin1String("kuyrukta"))
    return {QStringLiteral("Kuyrukta"), Rol::bilgiZemin, Rol::bilgiMetin};
  if (durum == QLatin1String("gonderildi"))
    return {QStringLiteral("Gönderildi"), Rol::uyariZemin, Rol::uyariMetin};
  if (durum == QLatin1String("onaylandi"))
    return {QStringLiteral("Onaylandı"), Rol::basariZemin, Rol::basariMetin};
  if (durum == QLatin1String("reddedildi"))
    return {QStringLiteral("Reddedildi"), Rol::hataZemin, Rol::hataMetin};
  if (durum == QLatin1String("iptal")) return {QStringLiteral("İptal"), Rol::kenar, Rol::metinSonuk};
  return {durum, Rol::zemin, Rol::metinIkincil};
}

// The kind matters only once a document was sent: an approved e_arsiv still gives true, an
// approved e_fatura false, while a queued e_fatura gives true. A pending request gives false so
// that the same cancellation is not offered twice.
bool iptalEdilir(const muhasebe_arka::EBelge &belge) {
  const QString &durum = belge.durum;
  if (durum == QLatin1String("iptal") || durum == QLatin1String("reddedildi")) return false;
  if (belge.iptalIstegi) return false;
  return !(belge.tur == QLatin1String("e_fatura") &&
           (durum == QLatin1String("gonderildi") || durum == QLatin1String("onaylandi")));
}

// This string is the key of the busy sets in both the tab and the model, so whatever marks or
// looks up a document has to go through it.
QString kimlik(const muhasebe_arka::EBelge &belge) { return belge.kimlik; }

QString belgeNo(const muhasebe_arka::EBelge &belge) {
  return belge.belgeNo.value_or(QStringLiteral("#") + kimlik(belge));
}

QString iptalSorusu(const muhasebe_arka::EBelge &belge) {
  return turAdi(belge.tur) + QLatin1Char(' ') + belgeNo(belge) + QStringLiteral(" iptal edilsin mi?");
}

QString alici(const muhasebe_arka::EBelge &belge) {
  if (belge.kurumsal) return belge.unvan + QStringLiteral(" (") + belge.vkn + QLatin1Char(')');
  return belge.aliciAdi.isEmpty() ? QStringLiteral("Nihai tüketici") : belge.aliciAdi;
}

// ---------------------------------------------------------------- model

void BelgeModeli::ayarla(const QList<muhasebe_arka::EBelge> &belgeler, bool bagli) {
  // The reset makes the view drop its old indexes and read every row again. The busy sets are left
  // alone: they hold ids, not rows, so a document being sent stays greyed even if the new list
  // puts it elsewhere.
  beginResetModel();
  belgeler_ = belgeler;
  bagli_ = bagli;
  endResetModel();
}

void BelgeModeli::mesgulAyarla(const QSet<QString> &gonderilen, const QSet<QString> &iptalEdilen) {
  gonderilen_ = gonderilen;
  iptalEdilen_ = iptalEdilen;
  // Reports just the action column, so the list is not reset and the scroll position stays.
  // Without rows the last index would be row -1 and therefore invalid, hence the check.
  if (!belgeler_.empty()) Q_EMIT dataChanged(index(0, eylemSutunu), index(rowCount() - 1, eylemSutunu));
}

// A valid parent means a cell, and cells of a flat table have no children, so both counts are 0
// there.
int BelgeModeli::rowCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : int(belgeler_.size()); }
int BelgeModeli::columnCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : sutunSayisi; }

// Builds the links from left to right; eylemAlanlari keeps this order. With a connection, a queued
// document with a PDF and no pending cancellation gives PDF, Şimdi gönder, İptal; without a
// connection the middle one drops out. Busy actions remain in the list and are told apart through
// MesgulRolu.
QStringList BelgeModeli::eylemler(int satir) const {
  const muhasebe_arka::EBelge &b = belge(satir);
  QStringList l;
  if (b.pdf) l << pdfEylemi;
  if (bagli_ && b.durum == QLatin1String("kuyrukta")) l << gonderEylemi;
  if (iptalEdilir(b)) l << iptalEylemi;
  return l;
}

QVariant BelgeModeli::data(const QModelIndex &i, int rol) const {
  // belge() reads with at(), which needs a row inside the list, so this check has to come first.
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const muhasebe_arka::EBelge &b = belge(i.row());
  const int s = i.column();
  switch (rol) {
    case Qt::DisplayRole:
      switch (s) {
        case 0:
          return stok_ortak::kisaZaman(b.olusturma);
        case 1: {
          QString t = turAdi(b.tur);
          if (b.test) t += QStringLiteral(" (test)");
          return t;
        }
        case 2:
          return belgeNo(b);
        case 3:
          return alici(b);
        case 4:
          return para::metin(b.kdv);
        case 5:
          return para::metin(b.toplam);
        case durumSutunu:
          return durumRozeti(b.durum).metin;
        // The action column as plain text; the delegate does not draw this but lays out the list
        // from EylemRolu.
        default:
          return eylemler(i.row()).join(QStringLiteral(" · "));
      }
    case Qt::TextAlignmentRole:
      // Amounts and action links stand on the right, matching the alignment of the titles above
      // them. The flags are cast to int because that is how the role's value is read back from the
      // variant.
      return int((s == 4 || s == 5 || s == eylemSutunu ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole:
      if (s == 2) {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(13);
        return f;
      }
      if (s == 5) {
        // Sets the weight alone: the styled delegate resolves this font against the view's own, so
        // family and size still come from the table.
        QFont f;
        f.setWeight(QFont::DemiBold);
        return f;
      }
      return {};
    case Qt::ToolTipRole:
      // The cell elides the error line to its width, so the tooltip is where the full text can be
      // read.
      if (s == durumSutunu) return b.hata;
      if (s == 3) return alici(b);
      return {};
    case EylemRolu:
      return eylemler(i.row());
    // Uses the same names as eylemler, so paint and editorEvent can match a link against this list
    // by its text.
    case MesgulRolu: {
      QStringList l;
      const QString id = kimlik(b);
      if (gonderilen_.contains(id)) l << gonderEylemi;
      if (iptalEdilen_.contains(id)) l << iptalEylemi;
      return l;
    }
    case IptalEdiliyorRolu:
      // True between the request and its completion; once the state itself is iptal the badge says
      // so and the side note goes away.
      return b.iptalIstegi && b.durum != QLatin1String("iptal");
    case HataRolu:
      // A cancelled document shows no error line, which also lets paint centre its badge
      // vertically.
      if (b.durum == QLatin1String("iptal")) return QString();
      return b.hata;
    default:
      return {};
  }
}

// ---------------------------------------------------------------- drawing

QList<QPair<QString, QRect>> BelgeCizici::eylemAlanlari(const QRect &hucre, const QStringList &eylemler,
                                                        const QFont &yazi) {
  QList<QPair<QString, QRect>> l;
  // Measured at 12 pixels, the size paint draws with; if the two differed, the text would no
  // longer fit its click area.
  const QFontMetrics fm(kucuk(yazi, 12));
  int sag = hucre.right() - 6;
  // Lays the links out from the right edge, so it walks the list backwards and prepends to restore
  // the original order. With hucre.right() at 599, sag starts at 593; a link 30 wide covers 564 to
  // 593, and sag drops by 40 to 553, which leaves 10 free pixels before the next link.
  for (auto it = eylemler.crbegin(); it != eylemler.crend(); ++it) {
    const int g = fm.horizontalAdvance(*it) + 2;
    const QRect r(sag - g + 1, hucre.center().y() - fm.height() / 2, g, fm.height());
    l.prepend({*it, r});
    sag -= g + 10;
  }
  return l;
}

void BelgeCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const {
  if (i.column() != durumSutunu && i.column() != eylemSutunu) {
    QStyleOptionViewItem k(o);
    // Clears the focus state so no focus frame is drawn, and insets the text by 6 pixels, the same
    // left margin the badge uses.
    k.state &= ~QStyle::State_HasFocus;
    k.rect = o.rect.adjusted(6, 0, -6, 0);
    QStyledItemDelegate::paint(p, k, i);
    return;
  }
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  if (i.column() == eylemSutunu) {
    const QStringList mesgul = i.data(BelgeModeli::MesgulRolu).toStringList();
    QFont f = kucuk(o.font, 12);
    f.setUnderline(true);
    p->setFont(f);
    for (const auto &[ad, r] : eylemAlanlari(o.rect, i.data(BelgeModeli::EylemRolu).toStringList(), o.font)) {
      tema::Rol renk = ad == iptalEylemi ? tema::Rol::hata : tema::Rol::marka;
      // A running action turns grey but keeps its place, so the other links do not jump while it
      // runs.
      if (mesgul.contains(ad)) renk = tema::Rol::metinSonuk;
      p->setPen(tema::renk(renk));
      p->drawText(r, Qt::AlignCenter, ad);
    }
    p->restore();
    return;
  }
  // The state badge, "iptal ediliyor" beside it, the error line below.
  const QString durum = i.data().toString();
  // The badge colours depend on the state code, which the display role has already turned into a
  // label, so the document is read from the model directly. This requires the view to sit on a
  // BelgeModeli itself; with a proxy model in between the cast would be invalid.
  const auto *m = static_cast<const BelgeModeli *>(i.model());
  const Rozet r = durumRozeti(m->belge(i.row()).durum);
  const QString hata = i.data(BelgeModeli::HataRolu).toString();
  const QFont f = kucuk(o.font, 12);
  const QFontMetrics fm(f);
  const int x = o.rect.left() + 6;
  // Without an error the badge is centred; with one it moves up to 5 pixels below the top to make
  // room. For a font height of 15 the badge is 19 high and covers offsets 5 to 23, and the error
  // line starts at 26 within the 46 pixel row.
  const int ustY = hata.isEmpty() ? o.rect.center().y() - (fm.height() + 4) / 2 : o.rect.top() + 5;
  // The 16 extra pixels are the 8 pixel padding on both sides of the text. A long label is capped
  // at the cell width less 12 and elided; in a very narrow column the width is held at 0 rather
  // than going negative.
  const int g = std::min(fm.horizontalAdvance(durum) + 16, o.rect.width() - 12);
  const QRect rozet(x, ustY, std::max(g, 0), fm.height() + 4);
  p->setPen(Qt::NoPen);
  p->setBrush(tema::renk(r.zemin));
  p->drawRoundedRect(rozet, 4, 4);
  p->setFont(f);
  p->setPen(tema::renk(r.yazi));
  p->drawText(rozet.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
              fm.elidedText(durum, Qt::ElideRight, rozet.width() - 16));
  if (i.data(BelgeModeli::IptalEdiliyorRolu).toBool()) {
    const QRect yan(rozet.right() + 6, rozet.top(), o.rect.right() - rozet.right() - 8, rozet.height());
    p->setPen(tema::renk(tema::Rol::uyari));
    p->drawText(yan, Qt::AlignVCenter | Qt::AlignLeft,
                fm.elidedText(QStringLiteral("iptal ediliyor"), Qt::ElideRight, yan.width()));
  }
  if (!hata.isEmpty()) {
    const QFont hf = kucuk(o.font, 11);
    const QFontMetrics hm(hf);
    const QRect alt(x, rozet.bottom() + 3, o.rect.width() - 12, hm.height());
    p->setFont(hf);
    p->setPen(tema::renk(tema::Rol::hata));
    p->drawText(alt, Qt::AlignVCenter | Qt::AlignLeft, hm.elidedText(hata, Qt::ElideRight, alt.width()));
  }
  p->restore();
}

bool BelgeCizici::editorEvent(QEvent *olay, QAbstractItemModel *, const QStyleOptionViewItem &o,
                              const QModelIndex &i) {
  // Acts on release in the action column; returning false leaves the event to the view. The
  // rectangles are computed again from the option's rect and font, so they agree with paint as
  // long as both use eylemAlanlari with the same arguments.
  if (olay->type() != QEvent::MouseButtonRelease || i.column() != eylemSutunu) return false;
  const auto *me = static_cast<QMouseEvent *>(olay);
  if (me->button() != Qt::LeftButton) return false;
  const QStringList mesgul = i.data(BelgeModeli::MesgulRolu).toStringList();
  for (const auto &[ad, r] : eylemAlanlari(o.rect, i.data(BelgeModeli::EylemRolu).toStringList(), o.font))
    if (r.contains(me->position().toPoint())) {
      // A click on a busy link is swallowed without a signal, so it starts nothing a second time.
      if (!mesgul.contains(ad)) Q_EMIT eylemIstendi(i.row(), ad);
      return true;
    }
  return false;
}

BelgeTablosu::BelgeTablosu(QWidget *ust) : QTableView(ust) {
  setObjectName(QStringLiteral("belgeTablosu"));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(satirYuksekligi);
  // Fixed sections keep the user and Qt from changing the widths that resizeEvent assigns.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setShowGrid(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  ogeler::rol(this, ogeler::Rol::cizgiliTablo, QStringLiteral("QTableView{font-size:13px;}"));
}

void BelgeTablosu::resizeEvent(QResizeEvent *olay) {
  QTableView::resizeEvent(olay);
  const int w = viewport()->width();
  int toplam = 0;
  for (int e : esnekler) toplam += e;
  int x = 0;
  for (int s = 0; s < sutunSayisi; ++s) {
    // Integer division loses pixels, so the last column takes what is left. The weights add up to
    // 18: at a width of 1000 a weight of 2 gives 111 and 3 gives 166, the first seven columns take
    // 887, and the last gets 113 instead of 111. The sum thus equals the viewport width, which
    // matters with the horizontal scroll bar off.
    const int g = s == sutunSayisi - 1 ? w - x : w * esnekler[s] / toplam;
    setColumnWidth(s, g);
    x += g;
  }
}

// Takes the rectangles from the same function as paint, with the view's font, so the result is
// where the link can be clicked. The row has to exist in the model.
QRect BelgeTablosu::eylemAlani(int satir, const QString &eylem) const {
  const QModelIndex i = model()->index(satir, eylemSutunu);
  for (const auto &[ad, r] :
       BelgeCizici::eylemAlanlari(visualRect(i), i.data(BelgeModeli::EylemRolu).toStringList(), font()))
    if (ad == eylem) return r;
  return {};
}

}  // namespace muhasebe_ebelge

namespace me = muhasebe_ebelge;

// ---------------------------------------------------------------- the tab

EBelgeler::EBelgeler(QString kod, QString ilk, QString son, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ilk_(std::move(ilk)), son_(std::move(son)) {
  setObjectName(QStringLiteral("EBelgeler"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(12);
  // ciz empties and refills this layout on each call, while the table box below it is created once
  // and merely shown or hidden.
  ust_ = new QVBoxLayout;
  ust_->setSpacing(12);
  v->addLayout(ust_);
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("belgeKutusu"));
  stok_ortak::kutu(kutu);
  tabloKutusu_ = kutu;
  auto *kv = new QVBoxLayout(kutu);
  kv->setContentsMargins(0, 0, 0, 4);
  kv->setSpacing(0);
  // The weights 2, 2, 2, 3, 2, 2, 3, 2 repeat esnekler by hand. Changing one without the other
  // would shift the titles away from their columns.
  kv->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Tarih"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Tür"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Belge no"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Alıcı"), 3, Qt::AlignLeft},
                                       {QStringLiteral("KDV"), 2, Qt::AlignRight},
                                       {QStringLiteral("Toplam"), 2, Qt::AlignRight},
                                       {QStringLiteral("Durum"), 3, Qt::AlignLeft},
                                       {QString(), 2, Qt::AlignRight}},
                                      kutu));
  auto *bos = new QLabel(QStringLiteral("Bu dönemde e-belge yok."), kutu);
  bos->setObjectName(QStringLiteral("belgeYok"));
  ogeler::rol(bos, ogeler::Rol::ikincil, QStringLiteral("padding:12px;"));
  bosSatir_ = bos;
  kv->addWidget(bos);
  model_ = new me::BelgeModeli(this);
  tablo_ = new me::BelgeTablosu(kutu);
  tablo_->setModel(model_);
  auto *cizici = new me::BelgeCizici(tablo_);
  tablo_->setItemDelegate(cizici);
  connect(cizici, &me::BelgeCizici::eylemIstendi, this, &EBelgeler::eylem);
  kv->addWidget(tablo_);
  v->addWidget(kutu);
  v->addStretch();
  // Comes after all widgets exist, because ciz uses the layout and the table box. It puts up the
  // loading state before the first read is started.
  ciz();
  bilesenler::arkada(yenile(), this);
}

// The model is filled before ciz, which takes the table's height and visibility from the row
// count. An earlier message is cleared, since the new answer replaces what it was about.
void EBelgeler::veriAyarla(muhasebe_arka::EBelgeVerisi veri) {
  veri_ = std::move(veri);
  mesaj_.clear();
  model_->ayarla(veri_->belgeler, veri_->bagli);
  ciz();
}

QCoro::Task<> EBelgeler::yenile() {
  auto c = co_await bilesenler::Arkada::bekle(okuyucu_, muhasebe_arka::eBelgelerim(kod_, ilk_, son_),
                                              [this](std::exception_ptr e) {
                                                // A failed read changes the message but neither
                                                // veri_ nor the model, so documents read earlier
                                                // stay on screen.
                                                mesaj_ = stok_ortak::stokHata(e);
                                                ciz();
                                              });
  if (c) veriAyarla(std::move(*c));
}

void EBelgeler::mesgulGuncelle() { model_->mesgulAyarla(gonderilen_, iptalEdilen_); }

void EBelgeler::eylem(int satir, const QString &ad) {
  // The row comes from a click and is checked against the current list. The document is then
  // copied, and the coroutines take it by value, because a refresh during their wait replaces the
  // model's list.
  if (satir < 0 || satir >= model_->rowCount()) return;
  const muhasebe_arka::EBelge b = model_->belge(satir);
  if (ad == me::pdfEylemi) bilesenler::arkada(pdf(b), this);
  if (ad == me::gonderEylemi) bilesenler::arkada(gonder(b), this);
  if (ad == me::iptalEylemi) bilesenler::arkada(iptalEt(b), this);
}

QCoro::Task<> EBelgeler::gonder(muhasebe_arka::EBelge belge) {
  const QString id = me::kimlik(belge);
  // A second call for the same id ends here while the first is still waiting. The mark is set
  // before the wait, and it is removed after success and failure alike.
  if (gonderilen_.contains(id)) co_return;
  QPointer<EBelgeler> ben(this);
  gonderilen_.insert(id);
  mesgulGuncelle();
  // Stays empty when there is nothing to report; otherwise it holds the text returned by the call
  // or the one made from the exception.
  std::optional<QString> mesaj;
  try {
    mesaj = co_await muhasebe_arka::eBelgeGonder(kod_, belge.id);
  } catch (...) {
    mesaj = stok_ortak::stokHata(std::current_exception());
  }
  // Nothing of the tab may be touched before this test, since it can be destroyed during the wait;
  // the id and the document live in the coroutine itself.
  if (!ben) co_return;
  gonderilen_.remove(id);
  mesgulGuncelle();
  if (mesaj) {
    mesaj_ = *mesaj;
    ciz();
  }
  // Reads again after a failure too, so the list shows the state as it now stands.
  bilesenler::arkada(yenile(), this);
}

QCoro::Task<> EBelgeler::pdf(muhasebe_arka::EBelge belge) {
  QPointer<EBelgeler> ben(this);
  muhasebe_arka::EBelgePdf c;
  try {
    c = co_await muhasebe_arka::eBelgePdf(kod_, belge.id);
  } catch (...) {
    if (!ben) co_return;
    ben->mesaj_ = stok_ortak::stokHata(std::current_exception());
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  stok_web_kutusu::Secenekler s;
  s.yazdir = true;
  // An address takes precedence over HTML content. With neither, no window opens and the answer's
  // own error text is shown, or a general one if it has none.
  if (c.adres)
    s.adres = *c.adres;
  else if (c.html)
    s.html = *c.html;
  if (s.adres || s.html) {
    co_await stok_web_kutusu::webKutusu(this, QStringLiteral("e-Belge"), std::move(s));
    co_return;
  }
  mesaj_ = c.hata.value_or(QStringLiteral("PDF alınamadı."));
  ciz();
}

QCoro::Task<> EBelgeler::iptalEt(muhasebe_arka::EBelge belge) {
  const QString id = me::kimlik(belge);
  if (iptalEdilen_.contains(id)) co_return;
  QPointer<EBelgeler> ben(this);
  const QString soru = me::iptalSorusu(belge);
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("İptal et"), true);
  // The tab may have gone while the question stood open. The id is marked as busy only after a
  // yes, so declining leaves nothing to undo.
  if (!ben || !evet) co_return;
  iptalEdilen_.insert(id);
  mesgulGuncelle();
  const QString kod = kod_;
  const QString &durum = belge.durum;
  // A sent document's cancellation reaches the integrator; its failure shows
  // in the refreshed list.
  const bool ilet = durum != QLatin1String("taslak") && durum != QLatin1String("kuyrukta");
  // The exception is kept beyond the catch block so that the test of ben and the removal of the
  // busy mark are written once for both outcomes.
  std::exception_ptr hata;
  try {
    co_await muhasebe_arka::eBelgeIptal(kod, belge.id, ilet);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  iptalEdilen_.remove(id);
  mesgulGuncelle();
  if (hata) {
    mesaj_ = stok_ortak::stokHata(hata);
    ciz();
  }
  co_await yenile();
}

void EBelgeler::ciz() {
  bilesenler::duzeniBosalt(ust_);
  // Before the first answer a failure is the read state's; after it the
  // message stands above the documents read before.
  if (!veri_) {
    ust_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), mesaj_, [this] { return yenile(); }, this, this));
    tabloKutusu_->hide();
    return;
  }
  if (!veri_->bagli) {
    auto *n =
        new QLabel(QStringLiteral("e-Fatura bağlantısı kurulmadı: kesilen faturalar taslak olarak bekler, "
                                  "bağlantı kurulunca kendiliğinden gönderilir (Ayarlar › Bağlantılar › "
                                  "e-Fatura / e-Arşiv)."),
                   this);
    n->setObjectName(QStringLiteral("baglantiYok"));
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::uyariKutusu,
                QStringLiteral("border-radius:8px;padding:10px;font-size:13px;"));
    ust_->addWidget(n);
  }
  if (!mesaj_.isEmpty()) {
    auto *l = new QLabel(mesaj_, this);
    l->setObjectName(QStringLiteral("mesaj"));
    l->setWordWrap(true);
    ogeler::rol(l, ogeler::Rol::hata, QStringLiteral("font-size:13px;"));
    ust_->addWidget(l);
  }
  const QList<muhasebe_arka::KesilmemisSatis> &kesilmemis = veri_->kesilmemis;
  if (!kesilmemis.isEmpty()) {
    auto *ic = new QWidget;
    auto *y = new QVBoxLayout(ic);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(6);
    auto *baslik = new QLabel(QStringLiteral("Faturası kesilmemiş satışlar (son 3 gün)"), ic);
    ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
    y->addWidget(baslik);
    bool ilk = true;
    for (const muhasebe_arka::KesilmemisSatis &s : kesilmemis) {
      // Draws a line before every row but the first, so none hangs above or below the list.
      if (!ilk) {
        auto *cizgi = new QFrame(ic);
        cizgi->setFixedHeight(1);
        ogeler::rol(cizgi, ogeler::Rol::zemin);
        y->addWidget(cizgi);
      }
      ilk = false;
      auto *satir = new QWidget(ic);
      satir->setObjectName(QStringLiteral("satis"));
      auto *h = new QHBoxLayout(satir);
      h->setContentsMargins(0, 2, 0, 2);
      auto *ad = new QLabel(satir);
      ad->setTextFormat(Qt::RichText);
      // The label is rich text for the smaller time, so the name is escaped; otherwise angle
      // brackets in it would be taken as markup.
      ad->setText(s.ad.toHtmlEscaped() + QStringLiteral(" <span style=\"font-size:11px\">") +
                  stok_ortak::kisaZaman(s.zaman) + QStringLiteral("</span>"));
      ogeler::rol(ad, ogeler::Rol::metin);
      h->addWidget(ad, 1);
      auto *tutar = new QLabel(para::metin(s.toplam), satir);
      ogeler::rol(tutar, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
      h->addWidget(tutar);
      const QString kaynak = s.kaynak;
      const QString kaynakId = s.kaynakId;
      auto *kes = stok_ortak::kucukDugme(
          QStringLiteral("Fatura kes"),
          [this, kaynak, kaynakId] {
            bilesenler::arkada(
                [](QPointer<EBelgeler> ben, QString kaynak, QString kaynakId, QString kod) -> QCoro::Task<> {
                  co_await stok_muhasebe_ek::faturaKes(ben, kaynak, kaynakId, kod);
                  if (ben) co_await ben->yenile();
                }(this, kaynak, kaynakId, kod_),
                this);
          },
          false, ogeler::Rol::cizgili, satir);
      kes->setObjectName(QStringLiteral("faturaKes"));
      h->addWidget(kes);
      y->addWidget(satir);
    }
    auto *kart = new stok_ortak::SKart(ic, QMargins(16, 14, 16, 14), this);
    kart->setObjectName(QStringLiteral("kesilmemis"));
    ust_->addWidget(kart);
  }
  tabloKutusu_->show();
  const int n = model_->rowCount();
  // Exactly one of the empty note and the table is visible.
  bosSatir_->setVisible(n == 0);
  tablo_->setVisible(n > 0);
  // The 46 repeats satirYuksekligi and has to change with it. Three rows give 140 pixels; from
  // twelve rows on the height stays at 554 and the table scrolls inside.
  tablo_->setFixedHeight(std::min(n, 12) * 46 + 2);
}
