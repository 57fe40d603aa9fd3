/*
 * Shows the staff part of the accounting page: who earned what, what was paid, the payment form,
 * the payment list and the work history behind the detail chips. Personel holds one summary and
 * redraws its sections separately from it; the open form, panel and filter are remembered as keys
 * and texts, so they outlive both a redraw and a new summary. Person rows are not widgets but are
 * painted in runs by KisiTablosu, which reports a clicked button back by row key and button name.
 * Writes go through the callback `yap_`, and one flag blocks a second write while one runs.
 */
#include "muhasebe/muhasebe_personel.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "muhasebe/gecmis_hakedis.h"
#include "muhasebe/kisi_faturalari.h"
#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_kisi_tablosu.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace muhasebe {

using muhasebe_arka::OzetKisisi;
using ogeler::Rol;

namespace {

// Gives each section its own holder widget with a column in it. A section can then be emptied and
// drawn again without touching its neighbours, and it cannot change its place on the page. The
// holder is reached later through the layout's parentWidget.
QVBoxLayout *prsYer(QVBoxLayout *ana, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  ana->addWidget(w);
  return y;
}

// The fraction is cut, not rounded, before the text is made: 7.9 minutes count as 7.
QString prsDk(double dk) { return deger::gercekMetni(std::trunc(dk)); }

// A field that is empty or holds only blanks becomes no value at all, so the write call can tell
// "nothing typed" from a text.
std::optional<QString> prsMetinYaDaBos(const QString &metin) {
  const QString t = metin.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

}  // namespace

// Passes the call on and is no coroutine itself; the task returned is the one made by
// muhasebe_arka.
QCoro::Task<muhasebe_arka::BolumAdlari> bolumAdlariOku(QString kod) {
  return muhasebe_arka::bolumAdlari(std::move(kod));
}

void bolumAdlariniUnut() { muhasebe_arka::bolumAdlariniUnut(); }

// Whole minutes as hours and minutes, for the staff table: 125 gives "2 sa 5 dk", 120 gives "2
// sa", 45 gives "0 sa 45 dk" and 0 gives a dash. A value for which tamKisim has no result is
// treated as 0.
QString sure(double dakika) {
  const qint64 dk = json::tamKisim(dakika).value_or(0);
  if (dk == 0) return QStringLiteral("—");
  QString m = QString::number(dk / 60) + QStringLiteral(" sa");
  if (dk % 60 != 0) m += QLatin1Char(' ') + QString::number(dk % 60) + QStringLiteral(" dk");
  return m;
}

// The form used in the work history, where both parts are always written: 120 gives "2 sa 0 dk"
// and 0 gives "0 sa 0 dk". Keep it apart from `sure`, which drops zero minutes.
QString gecmisSure(double dakika) {
  const qint64 dk = json::tamKisim(dakika).value_or(0);
  return QString::number(dk / 60) + QStringLiteral(" sa ") + QString::number(dk % 60) + QStringLiteral(" dk");
}

// The identity of a table row. The third part is needed because the same person can stand in the
// list in more than one capacity, each with a row of its own. The open form, the open invoice
// panel and the painted buttons all refer to a person by this text, never by position or pointer.
QString satirAnahtari(const OzetKisisi &kisi) {
  return kisi.turYazisi + QLatin1Char('|') + kisi.kisiYazisi + QLatin1Char('|') + kisi.sifatYazisi;
}

// Decides whether a person passes a filter chip. Most chips look at the way of working, and
// "sigortali" also takes "kendi"; "calisan" looks at the kind of person instead. Any other key,
// "hepsi" among them, lets everybody through, so somebody whose way of working is not named here
// is found only there.
bool uyar(const QString &tur, const OzetKisisi &kisi) {
  const QString &c = kisi.calisma;
  if (tur == QLatin1String("sigortali"))
    return c == QLatin1String("sigortali") || c == QLatin1String("kendi");
  if (tur == QLatin1String("sabitEsnaf")) return c == QLatin1String("sabitEsnaf");
  if (tur == QLatin1String("gelen"))
    return c == QLatin1String("aracidan") || c == QLatin1String("paylasim") ||
           c == QLatin1String("araciKurum");
  if (tur == QLatin1String("calisan")) return kisi.turYazisi == QLatin1String("calisan");
  return true;
}

// The keys must be the ones `uyar` knows: a misspelt key would not hide anybody but show
// everybody. The order is the order of the chips.
const QList<QPair<QString, QString>> &personelSuzgecleri() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("hepsi"), QStringLiteral("Hepsi")},
      {QStringLiteral("sigortali"), QStringLiteral("Sigortalı kurye")},
      {QStringLiteral("sabitEsnaf"), QStringLiteral("Sabit esnaf kurye")},
      {QStringLiteral("gelen"), QStringLiteral("Başka firmadan gelen")},
      {QStringLiteral("calisan"), QStringLiteral("Çalışanlar")}};
  return l;
}

// For a courier the label comes from the way of working, followed by the name of the source when
// there is one. Anybody else gets the profession and the section's own name, where every section
// other than "mutfak" is named as the dining room.
QString gorevMetni(const OzetKisisi &kisi, const muhasebe_arka::BolumAdlari &bolumAdlari) {
  if (kisi.turYazisi == QLatin1String("kurye")) {
    static const QHash<QString, QString> etiket = {
        {QStringLiteral("sigortali"), QStringLiteral("Sigortalı kurye")},
        {QStringLiteral("sabitEsnaf"), QStringLiteral("Sabit esnaf kurye")},
        {QStringLiteral("kendi"), QStringLiteral("Kurye")},
        {QStringLiteral("aracidan"), QStringLiteral("Aracıdan gelen kurye")},
        {QStringLiteral("paylasim"), QStringLiteral("Paylaşımla gelen kurye")},
        {QStringLiteral("araciKurum"), QStringLiteral("Aracı kurye")}};
    QString m = etiket.value(kisi.calisma);
    // A way of working without a label falls back to the plain word, and only then is the capacity
    // "yan" mentioned.
    if (m.isEmpty()) {
      m = QStringLiteral("Kurye");
      if (kisi.sifatYazisi == QLatin1String("yan")) m += QStringLiteral(" (aracı)");
    }
    if (kisi.kaynakAd) m += QStringLiteral(" · ") + *kisi.kaynakAd;
    return m;
  }
  const bool mutfak = kisi.bolum == QLatin1String("mutfak");
  return kisi.meslekYazisi + QStringLiteral(" · ") + (mutfak ? bolumAdlari.mutfak : bolumAdlari.salon);
}

// Matches on kind and person without the capacity, so the first of several rows of one person
// gives the name. A person who is not in the summary is shown by the key itself.
QString kimAdi(const muhasebe_arka::MuhasebeOzeti &ozet, const QString &tur, const QString &kisi) {
  for (const OzetKisisi &p : ozet.personel)
    if (p.turYazisi == tur && p.kisiYazisi == kisi) return p.adYazisi;
  return kisi;
}

// An unknown kind reads as an ordinary payment. The document number is added only for an invoice
// that has one.
QString odemeTuruMetni(const muhasebe_arka::PersonelOdemesi &odeme) {
  const QString &t = odeme.tur;
  if (t == QLatin1String("tahsilat")) return QStringLiteral("tahsilat");
  if (t == QLatin1String("avans")) return QStringLiteral("avans");
  if (t == QLatin1String("fatura"))
    return odeme.belgeNo ? QStringLiteral("fatura No ") + *odeme.belgeNo : QStringLiteral("fatura");
  return QStringLiteral("ödeme");
}

// ================================================================ section work history

CalisanGecmisi::CalisanGecmisi(QString kod, QString ilk, QString son, QString bolum, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ilk_(std::move(ilk)),
      son_(std::move(son)),
      bolum_(std::move(bolum)) {
  setObjectName(QStringLiteral("CalisanGecmisi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  // Drawn once before the read starts, so that the loading state is on the screen while the answer
  // is awaited.
  ciz();
  bilesenler::arkada(oku(), this);
}

// Reads the history and draws the result or the failure. The widget may be closed during the wait,
// so `ben` is checked after it and before any member is touched; the coroutine itself goes on
// running either way.
QCoro::Task<> CalisanGecmisi::oku() {
  QPointer<CalisanGecmisi> ben(this);
  QList<muhasebe_arka::CalisanKaydi> c;
  try {
    c = co_await muhasebe_arka::calisanGecmisi(kod_, ilk_, son_, bolum_);
  } catch (...) {
    // Removes everything up to the first "CALISAN:" and the blanks after it, so "x CALISAN: Kayıt
    // yok" leaves "Kayıt yok". The dot has to match line breaks too, because the mark may stand on
    // a later line. A text without the mark is left whole.
    static const QRegularExpression kod(QStringLiteral("^.*?CALISAN:\\s*"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QString m = paketler::hataMetni(std::current_exception()).remove(kod);
    if (!ben) co_return;
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  liste_ = std::move(c);
  ciz();
}

// Switches one kind on or off. An empty set means no filter, so switching off the last chosen kind
// shows everybody again. The rows are drawn from the list already read.
void CalisanGecmisi::turSec(const QString &tur) {
  if (secili_.contains(tur))
    secili_.remove(tur);
  else
    secili_.insert(tur);
  ciz();
}

// At most one person is unfolded: another id replaces the open one, and the same id closes it.
void CalisanGecmisi::ac(qint64 id) {
  acik_ = acik_ == id ? std::nullopt : std::optional<qint64>(id);
  ciz();
}

// Draws the widget from nothing each time: the chips, the totals, then the rows. Each way out
// emits cizildi, so whoever waits for the drawing is told in the loading, failed and empty cases
// as well.
void CalisanGecmisi::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // The history is read once: a failure can only come before its rows.
  if (!liste_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return oku(); }, this, this));
    Q_EMIT cizildi();
    return;
  }
  // The kinds are collected from the whole list, in the order they first appear, and not from the
  // filtered rows. Otherwise choosing one kind would take away the chips of the others.
  QStringList turler;
  for (const muhasebe_arka::CalisanKaydi &e : *liste_) {
    const QString &t = e.tur;
    if (!turler.contains(t)) turler << t;
  }
  // With a single kind there is nothing to choose between, so the chips are left out.
  if (turler.size() >= 2) {
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("turler"));
    auto *akis = new ogeler::AkisDuzeni(w, 6);
    for (const QString &t : turler)
      akis->addWidget(new stok_ortak::HapDugme(
          t, secili_.contains(t), [this, t] { turSec(t); }, true, w));
    duzen_->addWidget(w);
  }
  // Pointers into `*liste_`, good only inside this call, since the list is not changed while it is
  // being drawn.
  QList<const muhasebe_arka::CalisanKaydi *> gosterilen;
  for (const muhasebe_arka::CalisanKaydi &e : *liste_)
    if (secili_.isEmpty() || secili_.contains(e.tur)) gosterilen << &e;
  // The sums follow the filter: they cover the rows shown, not the whole list.
  double mesai = 0, dk = 0, hakedis = 0;
  for (const muhasebe_arka::CalisanKaydi *e : gosterilen) {
    mesai += e->mesai;
    dk += e->dk;
    hakedis += e->hakedis;
  }
  QVBoxLayout *ty = nullptr;
  auto *toplam = kutuKolonu(this, &ty, 4);
  auto *tl = new QLabel(toplam);
  tl->setObjectName(QStringLiteral("toplam"));
  tl->setTextFormat(Qt::RichText);
  tl->setWordWrap(true);
  // The composed plain part is escaped as one piece and the bold tags are joined afterwards, so
  // that only the tags written here act as markup.
  tl->setText((QString::number(gosterilen.size()) + QStringLiteral(" çalışan · ") +
               deger::gercekMetni(mesai) + QStringLiteral(" mesai · ") + gecmisSure(dk) +
               QStringLiteral(" · Hakediş toplamı "))
                  .toHtmlEscaped() +
              QStringLiteral("<b>") + para::metin(hakedis).toHtmlEscaped() + QStringLiteral("</b>"));
  ogeler::rolVer(tl, Rol::metin);
  ty->addWidget(tl);
  duzen_->addWidget(toplam);
  // The total card above stays even without rows and then shows zeros.
  if (gosterilen.isEmpty()) {
    duzen_->addWidget(hizaliYazi(QStringLiteral("Bu aralıkta kayıt yok."), Rol::ikincil,
                                 QStringLiteral("font-size:12px;"), this));
    Q_EMIT cizildi();
    return;
  }
  QVBoxLayout *ly = nullptr;
  auto *kart = kutuKolonu(this, &ly, 4);
  const QList<int> esnek = {3, 2, 1, 1, 2, 1, 2};
  for (const muhasebe_arka::CalisanKaydi *ep : gosterilen) {
    const muhasebe_arka::CalisanKaydi &e = *ep;
    const qint64 id = e.id;
    auto *ad = new QLabel;
    ad->setTextFormat(Qt::RichText);
    ad->setWordWrap(true);
    ad->setText(QStringLiteral("<b>") + e.adSoyad.toHtmlEscaped() + QStringLiteral("</b><small>  No ") +
                e.no.toHtmlEscaped() + QStringLiteral("</small>"));
    // `gec` is the number of late arrivals and gecDk their minutes, so the cell can read as times
    // and minutes together. A dash stands for none, and likewise for no overtime.
    const double gec = e.gec, ek = e.ekDk;
    const QString gecM =
        gec > 0 ? deger::gercekMetni(gec) + QStringLiteral(" kez · ") + prsDk(e.gecDk) + QStringLiteral(" dk")
                : QStringLiteral("-");
    const QString ekM = ek > 0 ? prsDk(ek) + QStringLiteral(" dk") : QStringLiteral("-");
    auto *sag = new QLabel;
    sag->setTextFormat(Qt::RichText);
    sag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const bool saatlik = e.saatlik;
    sag->setText(QStringLiteral("<b>") + para::metin(e.hakedis).toHtmlEscaped() +
                 QStringLiteral("</b><br><small>") +
                 ((saatlik ? QStringLiteral("saatlik ") : QStringLiteral("aylık ")) + para::metin(e.ucret))
                     .toHtmlEscaped() +
                 QStringLiteral("</small>"));
    auto *satir =
        muhasebe::tabloSatiri({ad, hizaliYazi(e.tur), hizaliYazi(e.mesaiYazisi), hizaliYazi(gecmisSure(e.dk)),
                               hizaliYazi(gecM), hizaliYazi(ekM), sag},
                              esnek, kart);
    satir->setObjectName(QStringLiteral("calisanSatiri"));
    // The unfolding button is added to the row's own layout after the seven stretched cells, so it
    // takes no part in `esnek`. This relies on tabloSatiri giving the row a layout.
    auto *tik = new QPushButton(satir);
    tik->setObjectName(QStringLiteral("ac"));
    tik->setFlat(true);
    tik->setText(acik_ == id ? QStringLiteral("▴") : QStringLiteral("▾"));
    ogeler::rolVer(tik, Rol::duz);
    // The id is captured by value, because the click comes long after this drawing and its
    // references are over.
    connect(tik, &QPushButton::clicked, this, [this, id] { ac(id); });
    satir->layout()->addWidget(tik);
    ly->addWidget(satir);
    // The shifts go into the card as a box right after the row they belong to, so the row itself
    // stays like the others.
    if (acik_ == id) {
      auto *ayr = new QFrame(kart);
      ayr->setObjectName(QStringLiteral("mesailer"));
      ogeler::rolVer(ayr, Rol::zemin);
      auto *ay = new QVBoxLayout(ayr);
      ay->setContentsMargins(10, 6, 10, 6);
      const QList<muhasebe_arka::GecmisMesaisi> &ms = e.mesailer;
      if (ms.isEmpty()) ay->addWidget(hizaliYazi(QStringLiteral("Mesai yok."), Rol::ikincil, {}, ayr));
      for (const muhasebe_arka::GecmisMesaisi &m : ms) {
        // The times arrive as milliseconds since the epoch and are shown in local time. The date
        // is written for the start only; a shift that runs past midnight therefore shows just the
        // clock time of its end, and one without an end is marked as still running.
        const QDateTime bas = QDateTime::fromMSecsSinceEpoch(m.baslangic);
        QString t = bas.toString(QStringLiteral("dd.MM.yy HH:mm")) + QStringLiteral(" – ");
        if (!m.bitis)
          t += QStringLiteral("sürüyor");
        else
          t += QDateTime::fromMSecsSinceEpoch(*m.bitis).toString(QStringLiteral("HH:mm"));
        t += QStringLiteral(" · ") + gecmisSure(m.dk);
        if (const double g = m.gecDk; g > 0)
          t += QStringLiteral(" · ") + prsDk(g) + QStringLiteral(" dk geç");
        if (const double x = m.ekDk; x > 0) t += QStringLiteral(" · ek ") + prsDk(x) + QStringLiteral(" dk");
        auto *l = hizaliYazi(t, Rol::metin, QStringLiteral("font-size:12px;"), ayr);
        l->setObjectName(QStringLiteral("mesai"));
        ay->addWidget(l);
      }
      ly->addWidget(ayr);
    }
  }
  duzen_->addWidget(kart);
  Q_EMIT cizildi();
}

// The label's text without its tags; empty while no totals are drawn, that is before the read has
// succeeded.
QString CalisanGecmisi::toplamMetni() const {
  const auto *l = findChild<QLabel *>(QStringLiteral("toplam"));
  if (!l) return {};
  QString m = l->text();
  return m.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

// One text per row with the cells joined by " | ". The tags are taken out after joining, so the
// line break between earning and wage disappears too.
QStringList CalisanGecmisi::satirMetinleri() const {
  QStringList l;
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    l << etiketMetinleri(s).join(QStringLiteral(" | ")).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return l;
}

// When the unfolded person has no shifts there is no label named "mesai"; the texts of the box
// itself are then returned, which give the sentence shown in it.
QStringList CalisanGecmisi::mesaiMetinleri() const {
  QStringList l;
  for (const QLabel *m : findChildren<QLabel *>(QStringLiteral("mesai"))) l << m->text();
  if (l.isEmpty())
    if (const auto *f = findChild<QFrame *>(QStringLiteral("mesailer"))) l << etiketMetinleri(f);
  return l;
}

// ================================================================ staff and earnings

Personel::Personel(muhasebe_arka::MuhasebeOzeti ozet, Yap yap, QString kod, QString ilk, QString son,
                   std::function<void()> oku, QWidget *ust)
    : QWidget(ust),
      ozet_(std::move(ozet)),
      yap_(std::move(yap)),
      kod_(std::move(kod)),
      ilk_(std::move(ilk)),
      son_(std::move(son)),
      oku_(std::move(oku)) {
  setObjectName(QStringLiteral("Personel"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  // The order of these calls is the order of the sections on the page: chips, listings, table,
  // payments, details.
  ciplerYeri_ = prsYer(y, this);
  ilanYeri_ = prsYer(y, this);
  tabloYeri_ = prsYer(y, this);
  odemeYeri_ = prsYer(y, this);
  ayrintiYeri_ = prsYer(y, this);
  // The page is complete before the section names arrive; it starts with the names `bolumAdlari_`
  // already holds, and adlariOku replaces them later if they differ.
  ciz();
  bilesenler::arkada(adlariOku(), this);
}

// Only the task column and the detail chips show section names, so only those two sections are
// drawn again. The check after the wait covers a page closed in the meantime.
QCoro::Task<> Personel::adlariOku() {
  QPointer<Personel> ben(this);
  const muhasebe_arka::BolumAdlari a = co_await bolumAdlariOku(kod_);
  if (!ben) co_return;
  // Names read before (or the defaults again) leave what is drawn as it is.
  if (a == bolumAdlari_) co_return;
  bolumAdlari_ = a;
  tabloyuCiz();
  ayrintiyiCiz();
}

// Draws each section anew. It is needed after a new summary or another filter; smaller changes
// call the function of their own section instead, which leaves the rest as it stands.
void Personel::ciz() {
  // Chips with the counts of the whole period.
  bilesenler::duzeniBosalt(ciplerYeri_);
  const QList<OzetKisisi> &kisiler = ozet_.personel;
  auto *cipler = new QWidget(ciplerYeri_->parentWidget());
  cipler->setObjectName(QStringLiteral("suzgecler"));
  auto *akis = new ogeler::AkisDuzeni(cipler, 6);
  for (const auto &[anahtar, etiket] : personelSuzgecleri()) {
    int n = 0;
    // Counted over the whole summary whatever chip is chosen, so each number tells how many rows
    // that chip would show.
    for (const OzetKisisi &k : kisiler) n += uyar(anahtar, k) ? 1 : 0;
    // A copy of the key for the click handler, which runs after this loop has ended.
    const QString a = anahtar;
    auto *h = new stok_ortak::HapDugme(
        etiket + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'), suzgec_ == anahtar,
        [this, a] { suzgecSec(a); }, true, cipler);
    h->setObjectName(QStringLiteral("suzgec_") + anahtar);
    akis->addWidget(h);
  }
  ciplerYeri_->addWidget(cipler);

  // What the business owes bodies for listings, and what others owe it.
  bilesenler::duzeniBosalt(ilanYeri_);
  const QList<muhasebe_arka::IlanKalemi> &borc = ozet_.ilanFirmalari, &gelir = ozet_.ilanGelirleri;
  // Listings belong to firms, not to persons, so they are hidden as soon as the table is narrowed
  // to one group of people.
  if (suzgec_ == QLatin1String("hepsi") && (!borc.isEmpty() || !gelir.isEmpty())) {
    QVBoxLayout *iy = nullptr;
    auto *k = kutuKolonu(ilanYeri_->parentWidget(), &iy, 4);
    k->setObjectName(QStringLiteral("ilanlar"));
    // Used for both directions; only the heading and the word between the amounts change. An empty
    // list leaves out its heading as well. What remains is worked out here: 500 with 200 settled
    // gives 300.
    const auto satirlar = [&](const QList<muhasebe_arka::IlanKalemi> &l, const QString &baslik,
                              const QString &arasi) {
      if (l.isEmpty()) return;
      iy->addWidget(hizaliYazi(baslik, Rol::metin, QStringLiteral("font-weight:bold;"), k));
      for (const muhasebe_arka::IlanKalemi &e : l) {
        const double tutar = e.tutar, odenen = e.odenen;
        auto *s = new QLabel(k);
        s->setTextFormat(Qt::RichText);
        s->setObjectName(QStringLiteral("ilanSatiri"));
        s->setText((e.ad.value_or(QStringLiteral("İşletme")) + QStringLiteral(" · ") + e.paket +
                    QStringLiteral(" ilan · ") + para::metin(tutar) + arasi + para::metin(odenen) +
                    QStringLiteral(" · "))
                       .toHtmlEscaped() +
                   QStringLiteral("<b>") +
                   (QStringLiteral("kalan ") + para::metin(tutar - odenen)).toHtmlEscaped() +
                   QStringLiteral("</b>"));
        ogeler::rolVer(s, Rol::metin, QStringLiteral("font-size:12px;"));
        iy->addWidget(s);
      }
    };
    satirlar(borc, QStringLiteral("Paket ilanı · kurye yönetim kurumlarına"), QStringLiteral(" · ödenen "));
    satirlar(gelir, QStringLiteral("Paket ilanı gelirleri · işletmelerden"), QStringLiteral(" · tahsil "));
    ilanYeri_->addWidget(k);
  }
  tabloyuCiz();
  odemeleriCiz();
  ayrintiyiCiz();
}

// The pointer leads into ozet_.personel and is good only until ozetAyarla replaces the summary.
// Use it before any wait and store the key instead. Null when the person is not in the present
// summary.
const OzetKisisi *Personel::kisiBul(const QString &anahtar) const {
  for (const OzetKisisi &k : ozet_.personel)
    if (satirAnahtari(k) == anahtar) return &k;
  return nullptr;
}

// Takes a new summary while the filter, the open form with its typed texts and the open invoices
// stay. If the person of an open form is no longer in it, no form is drawn and `kaydet` finds
// nobody to pay.
void Personel::ozetAyarla(muhasebe_arka::MuhasebeOzeti ozet) {
  ozet_ = std::move(ozet);
  ciz();
}

void Personel::tabloyuCiz() {
  // The open invoice panel lives through the redraw, with what is typed in
  // it and its focus.
  QWidget *odakli = bilesenler::odagiAl({faturalar_.data()});
  // The panel is moved out to this widget before the place is emptied, since emptying would take
  // it along with its old row. Its parent then also serves as a mark: whoever still hangs on
  // `this` at the end was not claimed by a row.
  if (faturalar_) {
    faturalar_->hide();
    faturalar_->setParent(this);
  }
  // Runs when the function is left, after the panel has found its new place or been dropped. A
  // focused field that is no longer visible in the window gets no focus.
  const auto odagiVer = qScopeGuard([odakli] {
    if (odakli && odakli->isVisibleTo(odakli->window())) odakli->setFocus();
  });
  bilesenler::duzeniBosalt(tabloYeri_);
  satirTablolari_.clear();
  QVBoxLayout *ty = nullptr;
  auto *kart = kutuKolonu(tabloYeri_->parentWidget(), &ty, 4);
  kart->setObjectName(QStringLiteral("kisiTablosu"));
  // One stretch per column: the name, eight cells and the buttons. The painted rows get this list
  // and the head repeats the same numbers, so a changed column has to be changed in both and in
  // the total row.
  const QList<int> esnek = {3, 3, 1, 1, 1, 2, 2, 2, 2, 3};
  ty->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Kişi"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Görev"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Mesai"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Ek mesai"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Paket"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Hakediş"), 2, Qt::AlignRight},
                                       {QStringLiteral("Ödenen"), 2, Qt::AlignRight},
                                       {QStringLiteral("Elde nakit"), 2, Qt::AlignRight},
                                       {QStringLiteral("Kalan"), 2, Qt::AlignRight},
                                       {QString(), 3, Qt::AlignLeft}},
                                      kart));
  const QList<OzetKisisi> &kisiler = ozet_.personel;
  if (kisiler.isEmpty())
    ty->addWidget(hizaliYazi(QStringLiteral("Bu dönemde personel kaydı yok."), Rol::ikincil, {}, kart));
  // The rows are painted in runs; an open pay form or invoice panel stands
  // as widgets between two runs.
  using Tablo = detail::KisiTablosu;
  QList<Tablo::Satir> parca;
  // Closes the run collected so far as one painted table. Without rows it makes nothing, so a form
  // under the last row is not followed by an empty table. `parca` is set to an empty list again
  // because its content was moved away.
  const auto parcaBitir = [&] {
    if (parca.isEmpty()) return;
    auto *t = new Tablo(
        std::move(parca), esnek,
        [this](const QString &anahtar, const QString &ad) { satirEylemi(anahtar, ad); }, kart);
    parca = {};
    satirTablolari_ << t;
    ty->addWidget(t);
  };
  const auto hucre = [](QString metin, Tablo::Bicim b = Tablo::Bicim::duz,
                        Qt::Alignment hiza = Qt::AlignLeft) {
    return Tablo::Hucre{std::move(metin), b, hiza};
  };
  // Zero is shown as a dash, so that the columns for payments and cash stand out only where
  // something happened.
  const auto tireYaDa = [](double v) { return v == 0 ? QStringLiteral("—") : para::metin(v); };
  for (const OzetKisisi &k : kisiler) {
    if (!uyar(suzgec_, k)) continue;
    const QString anahtar = satirAnahtari(k);
    const bool esnaf = k.esnaf;
    const bool hakedisVar = k.hakedis.has_value();
    // No earning means that somebody else pays this person, which is different from an earning of
    // 0. Example of the rest: 1000 earned, 300 paid and 200 still held in cash leave 500.
    const double hakedis = hakedisVar ? nd(*k.hakedis) : 0, odenen = nd(k.odenen), nakit = k.eldeNakit;
    const double kalan = hakedis - odenen - nakit;  // shown only with an earning

    Tablo::Satir satir;
    satir.anahtar = anahtar;
    satir.ad = hucre(k.adYazisi, Tablo::Bicim::ad);
    satir.esnaf = esnaf;
    // Only somebody who writes invoices and is paid here gets this line. With 1000 earned and 600
    // invoiced it names the open 400; from the full amount on it ends in a check mark and takes
    // the other look.
    if (esnaf && hakedisVar) {
      const double fat = k.faturalanan;
      QString m = QStringLiteral("faturalanan ") + para::metin(fat);
      m += fat < hakedis ? QStringLiteral(" · fatura bekleniyor ") + para::metin(hakedis - fat)
                         : QStringLiteral(" ✓");
      satir.fatura = hucre(m, fat >= hakedis ? Tablo::Bicim::faturaTamam : Tablo::Bicim::faturaBekliyor);
    }
    const double ek = k.ekDakika;
    // Eight cells are added from here on and they must always be eight: the painter puts cell i
    // into column i + 1, after the name, and the buttons into the last column. Hence a missing
    // value gets a dash or an empty text, never no cell.
    satir.hucreler << hucre(gorevMetni(k, bolumAdlari_), Tablo::Bicim::gorev) << hucre(sure(k.mesaiDakika))
                   << hucre(ek > 0 ? sure(ek) : QStringLiteral("—"))
                   << hucre(k.paketMetni.value_or(QStringLiteral("—")));
    if (hakedisVar) {
      satir.hucreler << hucre(para::metin(hakedis), Tablo::Bicim::sayi, Qt::AlignRight);
    } else {
      // In place of an amount the cell names who pays: the source if known, else the general
      // wording for the agent.
      satir.hucreler << hucre(
          k.kaynakAd ? *k.kaynakAd + QStringLiteral(" öder") : QStringLiteral("aracı öder"),
          Tablo::Bicim::kaynak, Qt::AlignRight);
    }
    satir.hucreler << hucre(tireYaDa(odenen), Tablo::Bicim::sayi, Qt::AlignRight)
                   << hucre(tireYaDa(nakit), Tablo::Bicim::sayi, Qt::AlignRight)
                   << hucre(hakedisVar ? para::metin(kalan) : QString(),
                            hakedisVar && kalan > 0 ? Tablo::Bicim::kalanUyari : Tablo::Bicim::kalan,
                            Qt::AlignRight);
    // The button disappears while this person's form is open, since the form stands right below
    // the row.
    if (hakedisVar && acikOdeme_ != anahtar)
      satir.dugmeler << Tablo::Dugme{
          QStringLiteral("odeme"), esnaf ? QStringLiteral("Ödeme / fatura") : QStringLiteral("Ödeme / avans"),
          false};
    const double evrak = k.evrak;
    // Those who write invoices always get this button; others only when documents exist, whose
    // number is then put in brackets.
    if (esnaf || evrak > 0) {
      QString m = QStringLiteral("Faturalar");
      if (evrak > 0) m += QStringLiteral(" (") + deger::gercekMetni(evrak) + QLatin1Char(')');
      satir.dugmeler << Tablo::Dugme{QStringLiteral("faturalar"), m, acikFatura_ == anahtar};
    }
    parca << std::move(satir);
    // The run has to end with this row before the form or panel is added, as widgets can stand
    // only between two tables. With both open the form comes first.
    if (acikOdeme_ == anahtar || acikFatura_ == anahtar) parcaBitir();
    if (acikOdeme_ == anahtar) ty->addWidget(odemeFormu(k, kart));
    if (acikFatura_ == anahtar) {
      auto *kf = new QFrame(kart);
      kf->setObjectName(QStringLiteral("faturaPaneli"));
      ogeler::rolVer(kf, Rol::morKutusu);
      auto *fv = new QVBoxLayout(kf);
      fv->setContentsMargins(8, 8, 8, 8);
      // The panel is kept as long as it belongs to the same person; only for another one is it
      // replaced, with its typed text lost. It gets its own copy of `oku_` to call after a change.
      if (!faturalar_ || faturalarAnahtari_ != anahtar) {
        if (faturalar_) bilesenler::cikarSonraSil(faturalar_);
        const std::function<void()> degisti = oku_;
        faturalar_ = new KisiFaturalari(kod_, k.turYazisi, k.kisiYazisi, true, degisti, kf);
        faturalarAnahtari_ = anahtar;
      }
      faturalar_->setParent(kf);
      fv->addWidget(faturalar_);
      // A widget that changes its parent becomes hidden, and it was hidden above too, so it must
      // be shown again by hand.
      faturalar_->show();
      ty->addWidget(kf);
    }
  }
  parcaBitir();
  // No drawn row took the panel back: it was closed, or its person is filtered out or gone. It is
  // dropped here, and acikFatura_ is left alone, so when the row comes back a new panel is made
  // for it.
  if (faturalar_ && faturalar_->parentWidget() == this) {
    bilesenler::cikarSonraSil(faturalar_);
    faturalar_ = nullptr;
  }
  // The totals of the whole period, whatever the filter.
  const double pt = nd(ozet_.personelToplam), ot = nd(ozet_.odenenToplam);
  const double nakit = ozet_.kuryeOdemeleri ? ozet_.kuryeOdemeleri->eldeNakit : 0;
  // The first stretch 9 covers name, task, shifts, overtime and packages (3 + 3 + 1 + 1 + 1), so
  // that the sums stand under their columns. The empty widget keeps the place of the buttons.
  auto *toplam = muhasebe::tabloSatiri(
      {hizaliYazi(QStringLiteral("Toplam"), Rol::metin, QStringLiteral("font-weight:bold;")),
       hizaliYazi(para::metin(pt), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight),
       hizaliYazi(para::metin(ot), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight),
       hizaliYazi(para::metin(nakit), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr,
                  Qt::AlignRight),
       hizaliYazi(para::metin(pt - ot - nakit), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr,
                  Qt::AlignRight),
       new QWidget},
      {9, 2, 2, 2, 2, 3}, kart);
  toplam->setObjectName(QStringLiteral("toplamSatiri"));
  ty->addWidget(toplam);
  tabloYeri_->addWidget(kart);
}

// Builds the form anew on each drawing of the table. What is typed therefore lives in members and
// not in the fields: each field is filled from its member and writes every change back to it.
QWidget *Personel::odemeFormu(const OzetKisisi &kisi, QWidget *ust) {
  const bool esnaf = kisi.esnaf;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("odemeFormu"));
  auto *akis = new ogeler::AkisDuzeni(w, 6);
  auto *tur = new QComboBox(w);
  tur->setObjectName(QStringLiteral("odemeTuru"));
  tur->addItem(QStringLiteral("Ödeme"), QStringLiteral("odeme"));
  tur->addItem(QStringLiteral("Avans"), QStringLiteral("avans"));
  if (esnaf) tur->addItem(QStringLiteral("Gelen fatura"), QStringLiteral("fatura"));
  // A remembered kind that this person's list lacks gives -1 and falls to the first entry. The
  // choice is made before the signal is connected, so filling the form does not start another
  // redraw.
  tur->setCurrentIndex(std::max(0, tur->findData(odemeTuru_)));
  connect(tur, &QComboBox::currentIndexChanged, this, [this, tur](int i) {
    odemeTuru_ = tur->itemData(i).toString();
    // The invoice fields follow the kind; drawn anew after this slot.
    QMetaObject::invokeMethod(
        this, [this] { tabloyuCiz(); }, Qt::QueuedConnection);
  });
  akis->addWidget(tur);
  // `metin` points to a member of this page. The text is set before connecting, so that only what
  // the user types is written back. The handler captures the pointer alone; the references of this
  // lambda end with the function.
  const auto alan = [&](const QString &ad, const QString &ipucu, QString *metin, int gen) {
    auto *a = new QLineEdit(w);
    a->setObjectName(ad);
    d(a, ipucu);
    a->setFixedWidth(gen);
    a->setText(*metin);
    connect(a, &QLineEdit::textChanged, this, [metin](const QString &m) { *metin = m; });
    akis->addWidget(a);
    return a;
  };
  // Invoice number and VAT exist only for this kind. Their members keep what was typed when
  // another kind is chosen and the fields vanish.
  if (odemeTuru_ == QLatin1String("fatura")) {
    alan(QStringLiteral("belge"), QStringLiteral("Fatura no"), &belgeMetni_, 110);
    alan(QStringLiteral("kdv"), QStringLiteral("KDV"), &kdvMetni_, 80);
  }
  auto *tutar = alan(QStringLiteral("tutar"), QStringLiteral("TL"), &tutarMetni_, 100);
  alan(QStringLiteral("not"), QStringLiteral("Not"), &notMetni_, 160);
  auto *kaydetB = new QPushButton(QStringLiteral("Kaydet"), w);
  kaydetB->setObjectName(QStringLiteral("kaydet"));
  // A redraw can happen while a write is running; a fresh button has to start disabled then,
  // because yaziyorAyarla reached only the buttons that existed when it was called.
  kaydetB->setEnabled(!yaziyor_);
  ogeler::rolVer(kaydetB, Rol::birincil);
  connect(kaydetB, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  akis->addWidget(kaydetB);
  auto *kapat = new QToolButton(w);
  kapat->setObjectName(QStringLiteral("vazgec"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Vazgeç"));
  ogeler::rolVer(kapat, Rol::duz);
  connect(kapat, &QToolButton::clicked, this, [this] { odemeKapat(); });
  akis->addWidget(kapat);
  // The focus waits for the event loop, as the form is not in its place yet while it is being
  // built. With the field as context, the call is dropped if the field goes before that.
  QMetaObject::invokeMethod(
      tutar, [tutar] { tutar->setFocus(); }, Qt::QueuedConnection);
  return w;
}

// Without payments the section stays empty, heading included. Folding redraws it, and the count in
// the heading is that of the whole summary, not of the table's filter.
void Personel::odemeleriCiz() {
  bilesenler::duzeniBosalt(odemeYeri_);
  const QList<muhasebe_arka::PersonelOdemesi> &odemeler = ozet_.odemeler;
  if (odemeler.isEmpty()) return;
  QVBoxLayout *oy = nullptr;
  auto *k = kutuKolonu(odemeYeri_->parentWidget(), &oy, 4);
  k->setObjectName(QStringLiteral("odemeler"));
  auto *bas = new QPushButton((odemelerAcik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) +
                                  QStringLiteral("Bu dönemdeki ödemeler (") +
                                  QString::number(odemeler.size()) + QLatin1Char(')'),
                              k);
  bas->setObjectName(QStringLiteral("odemelerBasligi"));
  ogeler::rolVer(bas, Rol::duz, QStringLiteral("font-weight:bold;text-align:left;"));
  connect(bas, &QPushButton::clicked, this, [this] { odemeleriAc(!odemelerAcik_); });
  oy->addWidget(bas);
  // The lines are made only when the section is unfolded.
  if (odemelerAcik_) {
    // The names as kimAdi and the receivables give them (the first match),
    // looked up once: a period holds thousands of payments.
    QHash<std::pair<QString, QString>, QString> adlar;
    QHash<QString, QString> firmalar;
    for (const OzetKisisi &p : ozet_.personel) {
      const auto a = std::make_pair(p.turYazisi, p.kisiYazisi);
      if (!adlar.contains(a)) adlar.insert(a, p.adYazisi);
    }
    for (const muhasebe_arka::Alacak &a : ozet_.alacaklar)
      if (!firmalar.contains(a.firma)) firmalar.insert(a.firma, a.ad);
    for (const muhasebe_arka::PersonelOdemesi &o : odemeler) {
      const QString &kisi = o.kisi;
      // For a collection the key names a firm and is looked up among the receivables; for all
      // other kinds it names a person together with the kind of person. A key that is found
      // nowhere is shown as it is.
      const QString kim = o.tur == QLatin1String("tahsilat")
                              ? firmalar.value(kisi, kisi)
                              : adlar.value(std::make_pair(o.kisiTur, kisi), kisi);
      auto *sil = new QPushButton(QStringLiteral("sil"));
      sil->setObjectName(QStringLiteral("sil"));
      sil->setEnabled(!yaziyor_);
      ogeler::rolVer(sil, Rol::tehlikeCizgi, QStringLiteral("font-size:12px;padding:2px 8px;"));
      // The payment's id is copied into the handler, since `o` belongs to the summary, which may
      // be replaced before the click.
      connect(sil, &QPushButton::clicked, this,
              [this, id = o.id] { bilesenler::arkada(odemeSil(id), this); });
      auto *s = muhasebe::tabloSatiri(
          {hizaliYazi(trTarih(o.tarih), Rol::ikincil),
           hizaliYazi(kim, Rol::metin, QStringLiteral("font-weight:bold;")), hizaliYazi(odemeTuruMetni(o)),
           hizaliYazi(para::metin(o.tutar), Rol::metin, {}, nullptr, Qt::AlignRight),
           hizaliYazi(o.notu ? QStringLiteral("  ") + *o.notu : QString(), Rol::ikincil), sil},
          {1, 2, 1, 1, 2, 0}, k);
      s->setObjectName(QStringLiteral("odemeSatiri"));
      oy->addWidget(s);
    }
  }
  odemeYeri_->addWidget(k);
}

// Draws the detail chips and below them the chosen history. The key stored on the body names its
// sort, section and period, and it decides whether the present body can stay.
void Personel::ayrintiyiCiz() {
  // The open history stays (and does not read again) while its key stays.
  const QString anahtar = !ayrinti_ ? QString()
                          : *ayrinti_ == QLatin1String("kurye")
                              ? QStringLiteral("hg") + ilk_ + son_
                              : QStringLiteral("cg") + *ayrinti_ + ilk_ + son_;
  QPointer<QWidget> eski = ayrintiGovde_;
  if (eski && eski->property("anahtar").toString() == anahtar) {
    // Taken out of the layout first, so that emptying the place does not remove it. In the other
    // case `eski` is cleared and the body goes with the rest.
    ayrintiYeri_->removeWidget(eski);
  } else {
    eski = nullptr;
  }
  bilesenler::duzeniBosalt(ayrintiYeri_);
  auto *cipler = new QWidget(ayrintiYeri_->parentWidget());
  cipler->setObjectName(QStringLiteral("ayrintilar"));
  auto *akis = new ogeler::AkisDuzeni(cipler, 6);
  akis->addWidget(hizaliYazi(QStringLiteral("Ayrıntılı döküm:"), Rol::metin, {}, cipler));
  QList<QPair<QString, QString>> bolumler = {{QStringLiteral("kurye"), QStringLiteral("Kuryeler")}};
  // The couriers can always be chosen; kitchen and dining room only when the employees' section is
  // on, and they carry the names the business gave them.
  if (isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"))) {
    bolumler << qMakePair(QStringLiteral("mutfak"), bolumAdlari_.mutfak);
    bolumler << qMakePair(QStringLiteral("salon"), bolumAdlari_.salon);
  }
  for (const auto &[b, etiket] : bolumler) {
    const QString bb = b;
    auto *h = new stok_ortak::HapDugme(
        etiket, ayrinti_ == b, [this, bb] { ayrintiSec(bb); }, true, cipler);
    h->setObjectName(QStringLiteral("ayrinti_") + b);
    akis->addWidget(h);
  }
  ayrintiYeri_->addWidget(cipler);
  // The kept body is used again without a new read. A new one reads for itself when it is made,
  // and with no choice the pointer is cleared.
  if (eski) {
    ayrintiGovde_ = eski;
  } else if (ayrinti_ == QLatin1String("kurye")) {
    auto *g = new HakedisGecmisi(kod_, ilk_, son_, ayrintiYeri_->parentWidget());
    g->setObjectName(QStringLiteral("Kuryeler"));
    ayrintiGovde_ = g;
  } else if (ayrinti_) {
    ayrintiGovde_ = new CalisanGecmisi(kod_, ilk_, son_, *ayrinti_, ayrintiYeri_->parentWidget());
  } else {
    ayrintiGovde_ = nullptr;
  }
  if (ayrintiGovde_) {
    // The key has to be set on new bodies as well, since the next drawing compares with it.
    ayrintiGovde_->setProperty("anahtar", anahtar);
    ayrintiYeri_->addWidget(ayrintiGovde_);
  }
}

// All sections are drawn again because the chosen chip, the listings card and the table depend on
// the filter.
void Personel::suzgecSec(const QString &tur) {
  suzgec_ = tur;
  ciz();
}

// Opens the form for one person and replaces any other open one. The fields start clean, with the
// kind set back to payment and the amount proposed from what is left after payments and held cash.
// This happens before the drawing, as the form takes its content from these members. An unknown
// key changes nothing.
void Personel::odemeAc(const QString &anahtar) {
  const OzetKisisi *k = kisiBul(anahtar);
  if (!k) return;
  acikOdeme_ = anahtar;
  odemeTuru_ = QStringLiteral("odeme");
  const double kalan = (k->hakedis ? nd(*k->hakedis) : 0) - nd(k->odenen) - k->eldeNakit;
  tutarMetni_ = k->hakedis ? odemeOnerisi(kalan) : QString();
  notMetni_.clear();
  belgeMetni_.clear();
  kdvMetni_.clear();
  tabloyuCiz();
}

// Only the key is cleared; the typed texts stay behind unseen until odemeAc sets them anew.
void Personel::odemeKapat() {
  acikOdeme_.reset();
  tabloyuCiz();
}

// A second call with the same key closes the panel. The payment form is independent of it, so both
// can be open for the same or for different persons.
void Personel::faturalar(const QString &anahtar) {
  acikFatura_ = acikFatura_ == anahtar ? std::nullopt : std::optional<QString>(anahtar);
  tabloyuCiz();
}

// Choosing the open section again closes it; only the detail section is redrawn.
void Personel::ayrintiSec(const QString &bolum) {
  ayrinti_ = ayrinti_ == bolum ? std::nullopt : std::optional<QString>(bolum);
  ayrintiyiCiz();
}

void Personel::odemeleriAc(bool acik) {
  odemelerAcik_ = acik;
  odemeleriCiz();
}

// Sets the flag and brings the buttons already drawn in line with it, without a redraw that would
// disturb the fields. The search by name goes through the whole subtree. Buttons made later read
// the flag themselves.
void Personel::yaziyorAyarla(bool y) {
  yaziyor_ = y;
  for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("kaydet"))) b->setEnabled(!y);
  for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("sil"))) b->setEnabled(!y);
}

// Writes the open form. It does nothing while another write runs, without an open person or when
// the typed amount cannot be read.
QCoro::Task<> Personel::kaydet() {
  if (yaziyor_ || !acikOdeme_) co_return;
  const OzetKisisi *k = kisiBul(*acikOdeme_);
  if (!k) co_return;
  const auto tutar = yazilanTutar(tutarMetni_);
  if (!tutar) co_return;
  // The call is put together completely before the first wait, because `k` points into the summary
  // and a new one may arrive while the write is under way.
  muhasebe_arka::Islem islem =
      muhasebe_arka::kisiOdemesi(odemeTuru_, *k, *tutar, prsMetinYaDaBos(notMetni_),
                                 prsMetinYaDaBos(belgeMetni_), yazilanTutar(kdvMetni_));
  QPointer<Personel> ben(this);
  yaziyorAyarla(true);
  // A local copy of the callback: the page, and with it the member, may be destroyed while the
  // call is still running.
  const Yap yap = yap_;
  const bool tamam = co_await yap(std::move(islem.cagri), std::move(islem.arguman));
  if (!ben) co_return;
  yaziyorAyarla(false);
  // Only a successful write closes the form. After a failure it stays open with the typed texts,
  // so the user can try again.
  if (tamam) odemeKapat();
}

// Asks first and then deletes. The id is a parameter by value, so it lives in the coroutine
// through both waits.
QCoro::Task<> Personel::odemeSil(Json id) {
  if (yaziyor_) co_return;
  QPointer<Personel> ben(this);
  const bool evet = co_await bilesenler::onayIste(this, QStringLiteral("Ödeme kaydı silinsin mi?"),
                                                  QStringLiteral("Sil"), true);
  // Checked again after the question, since the page may have been closed or another write started
  // while the dialog stood open.
  if (!ben || !evet || yaziyor_) co_return;
  muhasebe_arka::Islem islem = muhasebe_arka::odemeSil(std::move(id));
  yaziyorAyarla(true);
  const Yap yap = yap_;
  (void)co_await yap(std::move(islem.cagri), std::move(islem.arguman));
  if (!ben) co_return;
  // The result is not used and no row is taken out here; the list changes when a new summary is
  // set.
  yaziyorAyarla(false);
}

// These lookups go by object name and give null while the form or button is not drawn. Do not keep
// the results: each redraw makes new widgets.
QLineEdit *Personel::alan(const QString &ad) const { return findChild<QLineEdit *>(ad); }
QComboBox *Personel::turSecimi() const { return findChild<QComboBox *>(QStringLiteral("odemeTuru")); }
QPushButton *Personel::dugme(const QString &ad) const { return findChild<QPushButton *>(ad); }

// The keys of the rows as they stand on the screen, run after run. People hidden by the filter are
// not among them.
QStringList Personel::satirAnahtarlari() const {
  QStringList l;
  for (const auto &t : satirTablolari_)
    if (t)
      for (const auto &s : t->satirlar()) l << s.anahtar;
  return l;
}

// Finds the run that holds a row; null when the person is filtered out. The row helpers below go
// through it, because one table may be split into several painted widgets.
detail::KisiTablosu *Personel::satirTablosu(const QString &anahtar) const {
  for (const auto &t : satirTablolari_)
    if (t)
      for (const auto &s : t->satirlar())
        if (s.anahtar == anahtar) return t;
  return nullptr;
}

QStringList Personel::satirMetni(const QString &anahtar) const {
  const auto *t = satirTablosu(anahtar);
  return t ? t->metinler(anahtar) : QStringList();
}

std::optional<QString> Personel::satirDugmeMetni(const QString &anahtar, const QString &ad) const {
  const auto *t = satirTablosu(anahtar);
  return t ? t->dugmeMetni(anahtar, ad) : std::nullopt;
}

// The rectangle is in the coordinates of the run that satirTablosu returns, not in those of this
// page.
QRect Personel::satirDugmeAlani(const QString &anahtar, const QString &ad) const {
  const auto *t = satirTablosu(anahtar);
  return t ? t->dugmeAlani(anahtar, ad) : QRect();
}

// The names are the ones tabloyuCiz gives its buttons; a new button has to be added in both
// places, as an unknown name is ignored.
void Personel::satirEylemi(const QString &anahtar, const QString &ad) {
  if (ad == QLatin1String("odeme"))
    odemeAc(anahtar);
  else if (ad == QLatin1String("faturalar"))
    faturalar(anahtar);
}

QStringList Personel::toplamMetinleri() const {
  return etiketMetinleri(findChild<QWidget *>(QStringLiteral("toplamSatiri")));
}

QStringList Personel::odemeMetinleri() const {
  QStringList l;
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("odemeSatiri")))
    l << etiketMetinleri(s).join(QStringLiteral(" | "));
  return l;
}

// Told apart by the beginning of their object names, since open histories below the page may have
// chips of the same class.
QStringList Personel::cipMetinleri() const {
  QStringList l;
  for (const stok_ortak::HapDugme *h : findChildren<stok_ortak::HapDugme *>())
    if (h->objectName().startsWith(QLatin1String("suzgec_")) ||
        h->objectName().startsWith(QLatin1String("ayrinti_")))
      l << h->text();
  return l;
}

QStringList Personel::ilanMetinleri() const {
  QStringList l;
  for (const QLabel *s : findChildren<QLabel *>(QStringLiteral("ilanSatiri")))
    l << s->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return l;
}

}  // namespace muhasebe

// ================================================================ the painted rows
namespace muhasebe::detail {

using ogeler::Rol;

namespace {

// The cells of a row as the table row of the other tabs lays them: 3 px above
// and below, 8 px between the columns.
constexpr int ktDikey = 3;
constexpr int ktAra = 8;
// Between the name and its badge, the buttons, and the name and the invoice line.
constexpr int ktRozetAra = 4;
constexpr int ktDugmeAra = 4;
constexpr int ktSatirAra = 2;

// One look of a painted text: the colour role and the style rules. The array below is indexed by
// the value of Bicim, so its entries have to keep that order.
struct KtBicimTanimi {
  Rol rol;
  const char *olcu;
};

// In the order of KisiTablosu::Bicim.
constexpr KtBicimTanimi ktBicimler[KisiTablosu::bicimSayisi] = {
    {Rol::metin, "font-weight:600;"},   // ad
    {Rol::basari, "font-size:11px;"},   // faturaTamam
    {Rol::uyari, "font-size:11px;"},    // faturaBekliyor
    {Rol::orta, "font-size:12px;"},     // gorev
    {Rol::metin, ""},                   // duz
    {Rol::ikincil, "font-size:11px;"},  // kaynak
    {Rol::uyari, "font-weight:bold;"},  // kalanUyari
    {Rol::metin, "font-weight:bold;"},  // kalan
    {Rol::metin, ""},                   // sayi
};

// The image is made in device pixels and told its ratio, so that painting goes on in logical
// sizes: 40 × 20 at ratio 2 gives 80 × 40 pixels. It must be filled, because a new QImage has
// undefined content.
QImage ktBosResim(QSize boy, qreal oran) {
  QImage r(boy * oran, QImage::Format_ARGB32_Premultiplied);
  r.setDevicePixelRatio(oran);
  r.fill(0u);
  return r;
}

// Makes a picture of a hidden widget. The size is set by hand, as no layout cares for it, and the
// window background is left out so that rounded corners stay transparent.
QPixmap ktResmeCek(QWidget *w, QSize boy, qreal oran) {
  w->resize(boy);
  QImage r = ktBosResim(boy, oran);
  w->render(&r, QPoint(), QRegion(), QWidget::DrawChildren);
  return QPixmap::fromImage(std::move(r));
}

}  // namespace

// Where one row and its parts stand, in widget coordinates. `y` and `h` include the margin above
// and below. `hucreler` and `dugmeler` have the same indexes as the lists of the row.
struct KisiTablosu::Yer {
  int y = 0, h = 0;
  QRect ad, rozet, fatura;
  QList<QRect> hucreler;
  QList<QRect> dugmeler;
};

// One widget for a run of rows, painted instead of built from labels. Hidden labels and buttons in
// the real styles serve as patterns for fonts, colours and pictures, so the painted rows follow
// the theme like ordinary widgets.
KisiTablosu::KisiTablosu(QList<Satir> satirlar, QList<int> esnek, Dokun dokun, QWidget *ust)
    : QWidget(ust), satirlar_(std::move(satirlar)), esnek_(std::move(esnek)), dokun_(std::move(dokun)) {
  setObjectName(QStringLiteral("kisiSatirlari"));
  // Without tracking, moves arrive only with a button held, and the hand cursor over a painted
  // button would not appear.
  setMouseTracking(true);
  // -1 marks a character not measured yet; 0 would not do, since it can be a real width.
  for (auto &t : harfTablolari_) t.fill(-1);
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  // The looks: hidden widgets of the roles, styled as the cells were.
  for (const KtBicimTanimi &t : ktBicimler) {
    auto *l = new QLabel(this);
    l->hide();
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    ogeler::rolVer(l, t.rol, QString::fromLatin1(t.olcu));
    // A hidden widget gets its style only when it is first shown. Polishing at once makes sure
    // that its font and palette are right when they are read.
    l->ensurePolished();
    sablonlar_ << l;
  }
  rozet_ = new QLabel(QStringLiteral("E"), this);
  rozet_->hide();
  rozet_->setTextFormat(Qt::PlainText);
  ogeler::rolVer(rozet_, Rol::basariKutusu, QStringLiteral("font-size:11px;padding:0 4px;"));
  rozet_->ensurePolished();
  sessizDugme_ = stok_ortak::kucukDugme(
      QString(), [] {}, false, std::nullopt, this);
  sessizDugme_->hide();
  sessizDugme_->ensurePolished();
  seciliDugme_ = stok_ortak::kucukDugme(
      QString(), [] {}, true, Rol::morKutusu, this);
  seciliDugme_->hide();
  seciliDugme_->ensurePolished();
  // The sheets are given anew on a theme change: measure and draw anew after it.
  connect(
      &tema::seciliTema(), &tema::SeciliTema::degisti, this,
      [this] {
        onbellekSil();
        updateGeometry();
        update();
      },
      Qt::QueuedConnection);
}

// The destructor stands here because deleting the list needs the full definition of `Yer`.
KisiTablosu::~KisiTablosu() { delete yerler_; }

QLabel *KisiTablosu::sablon(Bicim b) const { return sablonlar_.at(static_cast<int>(b)); }

// Forgets everything that depends on fonts, styles or width. The emptied dogalBasi_ makes the
// texts be measured again, and the width -1 makes the next yerlestir work anew; each measured
// value must be listed here, or it would outlive a theme change.
void KisiTablosu::onbellekSil() {
  dugmeBoylari_.clear();
  dugmeResimleri_.clear();
  rozetResmi_ = QPixmap();
  rozetBoyu_ = QSize();
  for (auto &h : genislikler_) h.clear();
  for (auto &h : harfler_) h.clear();
  for (auto &t : harfTablolari_) t.fill(-1);
  std::fill(std::begin(satirBoyu_), std::end(satirBoyu_), 0);
  yukseklikler_.clear();
  dogal_.clear();
  dogalBasi_.clear();
  yerlesimGenisligi_ = -1;
}

// Keeps widths by look and whole text, for words and lines asked for again while painting.
// genislikOlc itself keeps only single characters.
int KisiTablosu::metinGenisligi(Bicim b, const QString &metin) const {
  QHash<QString, int> &h = genislikler_[static_cast<int>(b)];
  auto it = h.constFind(metin);
  if (it != h.constEnd()) return *it;
  return *h.insert(metin, genislikOlc(b, metin));
}

int KisiTablosu::genislikOlc(Bicim b, QStringView metin) const {
  const int i = static_cast<int>(b);
  // The sum of the characters' advances (kept per look): shaping every text
  // of a few hundred rows cost more than the rest of the table. Kerning only
  // narrows these texts, so the sum is never less than what is drawn; a text
  // with surrogates or combining marks is shaped.
  QHash<char16_t, qreal> &k = harfler_[i];
  std::array<qreal, harfTablosu> &tablo = harfTablolari_[i];
  std::optional<QFontMetricsF> fm;
  // The font metrics are made only when a character is missing from the tables; once these are
  // filled, most texts need none.
  const auto olcer = [&]() -> const QFontMetricsF & {
    if (!fm) fm.emplace(sablon(b)->font());
    return *fm;
  };
  qreal g = 0;
  bool duz = true;
  for (const QChar c : metin) {
    const char16_t u = c.unicode();
    // Common characters lie in a plain array indexed by their code, the others in a hash. Both are
    // kept per look, as the fonts differ.
    if (u < harfTablosu) {
      qreal &a = tablo[u];
      if (a < 0) a = olcer().horizontalAdvance(c);
      g += a;
      continue;
    }
    if (c.isSurrogate() || c.isMark()) {
      // The partial sum is thrown away: one such character makes the whole text be measured as
      // shaped.
      duz = false;
      break;
    }
    auto ki = k.constFind(u);
    if (ki == k.constEnd()) ki = k.insert(u, olcer().horizontalAdvance(c));
    g += *ki;
  }
  if (!duz) g = olcer().horizontalAdvance(metin.toString());
  // Rounded up, 40.2 to 41, so that a text never gets less room than it needs.
  return int(std::ceil(g));
}

// Lines broken at blanks as a word-wrapped label breaks them; a word wider
// than the line stands alone on its line.
QStringList KisiTablosu::satirlaraBol(Bicim b, const QString &metin, int alan) const {
  // A text that fits, or has no blank to break at, comes back unchanged as one line. Example for
  // the rest: with room for 100, a blank of 4 and words of 60, 30 and 50, the first two take 94
  // and the third, which would need 148, starts a new line.
  if (metinGenisligi(b, metin) <= alan || !metin.contains(QLatin1Char(' '))) return {metin};
  const int bosluk = metinGenisligi(b, QStringLiteral(" "));
  QStringList l;
  QString satir;
  int g = 0;
  for (const QString &k : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int kg = metinGenisligi(b, k);
    if (satir.isEmpty()) {
      satir = k;
      g = kg;
    } else if (g + bosluk + kg <= alan) {
      satir += QLatin1Char(' ') + k;
      g += bosluk + kg;
    } else {
      l << satir;
      satir = k;
      g = kg;
    }
  }
  // A text of nothing but blanks has no words; the result still holds one line, so callers can
  // count on at least one.
  if (!satir.isEmpty() || l.isEmpty()) l << satir;
  return l;
}

// Gives the height of a line and the distance between lines of a look, measured once. The height
// is at least 1, because 0 stands for not measured.
void KisiTablosu::satirOlcusu(Bicim b, int *boy, int *aralik) const {
  const int i = static_cast<int>(b);
  if (satirBoyu_[i] == 0) {
    const QFontMetrics fm(sablon(b)->font());
    satirBoyu_[i] = std::max(1, fm.height());
    satirAraligi_[i] = fm.lineSpacing();
  }
  *boy = satirBoyu_[i];
  *aralik = satirAraligi_[i];
}

// The height of a text at a given width. `metin` is its index in dogal_, not the text, so
// dogalGenislikler must have run. The breaking must stay the same as in satirlaraBol, or the
// rectangle made here would not match the lines painted later. Three lines of height 14 at a
// distance of 17 give 14 + 2 × 17 = 48.
int KisiTablosu::metinBoyu(Bicim b, int metin, int alan) const {
  int boy = 0, aralik = 0;
  satirOlcusu(b, &boy, &aralik);
  // Most texts fit on their line; the others are broken at their blanks as
  // satirlaraBol breaks them, by the widths of their words measured once.
  if (dogal_.at(metin) <= alan || kelimeBasi_.at(metin) == kelimeBasi_.at(metin + 1)) return boy;
  const int bosluk = metinGenisligi(b, QStringLiteral(" "));
  int satir = 1, g = -1;
  for (int i = kelimeBasi_.at(metin); i < kelimeBasi_.at(metin + 1); ++i) {
    const int kg = kelimeler_.at(i);
    if (g < 0) {
      g = kg;
    } else if (g + bosluk + kg <= alan) {
      g += bosluk + kg;
    } else {
      ++satir;
      g = kg;
    }
  }
  return boy + (satir - 1) * aralik;
}

// Measures all texts once, independent of any width, into flat lists. Each row adds its name, its
// invoice line (an empty text when there is none) and its cells, so cell i always lies at the
// row's first index + 2 + i. With eight cells the second row starts at 10. Equal sizes of
// dogalBasi_ and the rows mean that it is done.
void KisiTablosu::dogalGenislikler() const {
  if (dogalBasi_.size() == satirlar_.size()) return;
  dogal_.clear();
  dogalBasi_.clear();
  kelimeler_.clear();
  kelimeBasi_.clear();
  dogalBasi_.reserve(satirlar_.size());
  const auto ekle = [this](Bicim b, const QString &metin) {
    kelimeBasi_ << int(kelimeler_.size());
    dogal_ << genislikOlc(b, metin);
    // Only texts with blanks get word widths. An empty range of words tells metinBoyu that the
    // text cannot be broken.
    if (metin.contains(QLatin1Char(' ')))
      for (const QStringView k : QStringView(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        kelimeler_ << genislikOlc(b, k);
  };
  for (const Satir &s : satirlar_) {
    dogalBasi_ << int(dogal_.size());
    ekle(s.ad.bicim, s.ad.metin);
    ekle(s.fatura ? s.fatura->bicim : Bicim::duz, s.fatura ? s.fatura->metin : QString());
    for (const Hucre &h : s.hucreler) ekle(h.bicim, h.metin);
  }
  // One entry more than there are texts, so that the words of the last one also end at "index +
  // 1".
  kelimeBasi_ << int(kelimeler_.size());
}

// Paints a text as a block centred in its rectangle, line by line. Font and colour are read from
// the pattern label at that moment, so the current theme applies.
void KisiTablosu::metinCiz(QPainter &p, const Hucre &h, const QRect &r) const {
  const QLabel *l = sablon(h.bicim);
  int satirBoyu = 0, aralik = 0;
  satirOlcusu(h.bicim, &satirBoyu, &aralik);
  const QStringList satirlar = satirlaraBol(h.bicim, h.metin, r.width());
  const int boy = satirBoyu + int(satirlar.size() - 1) * aralik;
  p.setFont(l->font());
  p.setPen(l->palette().color(QPalette::WindowText));
  int y = r.top() + (r.height() - boy) / 2;
  for (const QString &s : satirlar) {
    p.drawText(QRect(r.left(), y, r.width(), satirBoyu), int(h.hiza | Qt::AlignVCenter), s);
    y += aralik;
  }
}

// The key carries the selected state in front of the text, because the two patterns may differ in
// size. The shared hidden button takes the text for the measurement.
QSize KisiTablosu::dugmeBoyu(const Dugme &d) const {
  const QString anahtar = (d.secili ? QStringLiteral("1|") : QStringLiteral("0|")) + d.metin;
  if (const auto it = dugmeBoylari_.constFind(anahtar); it != dugmeBoylari_.constEnd()) return *it;
  QPushButton *b = d.secili ? seciliDugme_ : sessizDugme_;
  b->setText(d.metin);
  const QSize s = b->sizeHint();
  dugmeBoylari_.insert(anahtar, s);
  return s;
}

// The reference leads into the hash and may become invalid with the next new picture, so draw it
// at once and do not keep it. The text is set again before rendering, since the size may have come
// from the cache while the button still held another one.
const QPixmap &KisiTablosu::dugmeResmi(const Dugme &d) const {
  const QString anahtar = (d.secili ? QStringLiteral("1|") : QStringLiteral("0|")) + d.metin;
  if (const auto it = dugmeResimleri_.constFind(anahtar); it != dugmeResimleri_.constEnd()) return *it;
  QPushButton *b = d.secili ? seciliDugme_ : sessizDugme_;
  b->setText(d.metin);
  return *dugmeResimleri_.insert(anahtar, ktResmeCek(b, dugmeBoyu(d), devicePixelRatioF()));
}

const QPixmap &KisiTablosu::rozetResmi() const {
  if (rozetResmi_.isNull()) rozetResmi_ = ktResmeCek(rozet_, rozetBoyu(), devicePixelRatioF());
  return rozetResmi_;
}

QSize KisiTablosu::rozetBoyu() const {
  if (!rozetBoyu_.isValid()) rozetBoyu_ = rozet_->sizeHint();
  return rozetBoyu_;
}

// Computes every rectangle and the total height for a width, and returns at once when that width
// is the one laid out. It is const but changes the caches. As heightForWidth may lay out for a
// width other than the present one, code that reads yerler_ must first call this with width().
void KisiTablosu::yerlestir(int genislik) const {
  if (genislik == yerlesimGenisligi_ && yerler_) return;
  if (!yerler_) yerler_ = new QList<Yer>;
  yerler_->clear();
  yerler_->reserve(satirlar_.size());
  yerlesimGenisligi_ = genislik;
  // Column widths by their stretch, as a box layout gives them.
  const int n = esnek_.size();
  int toplamEsnek = 0;
  for (int e : esnek_) toplamEsnek += std::max(0, e);
  const int alan = std::max(0, genislik - ktAra * (n - 1));
  QList<int> xler, genislikler;
  int birikim = 0, x = 0;
  for (int i = 0; i < n; ++i) {
    // Each width is the difference of two rounded running sums, so no pixel is lost: 100 over
    // stretches 1, 1, 1 gives 33, 33 and 34.
    const int once = toplamEsnek > 0 ? alan * birikim / toplamEsnek : 0;
    birikim += std::max(0, esnek_.at(i));
    const int sonra = toplamEsnek > 0 ? alan * birikim / toplamEsnek : 0;
    xler << x;
    genislikler << sonra - once;
    x += sonra - once + ktAra;
  }
  const QSize rozet = rozetBoyu();
  dogalGenislikler();
  int y = 0;
  for (int si = 0; si < satirlar_.size(); ++si) {
    const Satir &s = satirlar_.at(si);
    const int metin = dogalBasi_.at(si);  // the row's first text
    Yer yer;
    yer.y = y;
    int ic = 0;
    // The person: name and badge on one line, the invoice line below.
    const int kisiG = genislikler.value(0);
    // The badge's room is taken off before the name is broken. At least 1 is left, so that a very
    // narrow column does not give a width of 0 or below.
    const int adG = std::max(1, kisiG - (s.esnaf ? rozet.width() + ktRozetAra : 0));
    const int adH = metinBoyu(s.ad.bicim, metin, adG);
    const int ilkSatir = std::max(adH, s.esnaf ? rozet.height() : 0);
    int kisiH = ilkSatir;
    int faturaH = 0;
    if (s.fatura) {
      faturaH = metinBoyu(s.fatura->bicim, metin + 1, kisiG);
      kisiH += ktSatirAra + faturaH;
    }
    ic = std::max(ic, kisiH);
    // The other columns.
    QList<int> boylar;
    for (int i = 0; i < s.hucreler.size(); ++i) {
      // Column 0 is the person, hence i + 1 for the cell; missing columns give width 0 through
      // `value`.
      const int h = metinBoyu(s.hucreler.at(i).bicim, metin + 2 + i, genislikler.value(i + 1));
      boylar << h;
      ic = std::max(ic, h);
    }
    // The buttons, in lines of what fits.
    const int dugmeSutunu = n - 1;
    const int dugmeG = genislikler.value(dugmeSutunu);
    QList<QRect> dugmeler;
    int dx = 0, dy = 0, satirH = 0;
    for (const Dugme &d : s.dugmeler) {
      const QSize b = dugmeBoyu(d);
      // A button moves to the next line when it does not fit: with 200 to spare, one of 110 and
      // one of 100 need 214 and stand below each other. The test dx > 0 lets a button wider than
      // the column stay alone on its line.
      if (dx > 0 && dx + b.width() > dugmeG) {
        dy += satirH + ktDugmeAra;
        dx = 0;
        satirH = 0;
      }
      dugmeler << QRect(QPoint(dx, dy), b);
      dx += b.width() + ktDugmeAra;
      satirH = std::max(satirH, b.height());
    }
    const int dugmeH = s.dugmeler.isEmpty() ? 0 : dy + satirH;
    ic = std::max(ic, dugmeH);
    yer.h = ic + 2 * ktDikey;
    const int ust = y + ktDikey;
    // Each cell takes the row's height; its content stands in the middle.
    const int kisiY = ust + (ic - kisiH) / 2;
    yer.ad = QRect(xler.value(0), kisiY + (ilkSatir - adH) / 2, adG, adH);
    if (s.esnaf) {
      // The badge follows the end of the visible text, not the column's edge. For a broken name
      // that is its widest line, kept within the name's width.
      int yazi = dogal_.at(metin);
      if (yazi > adG) {
        yazi = 0;
        for (const QString &l : satirlaraBol(s.ad.bicim, s.ad.metin, adG))
          yazi = std::max(yazi, metinGenisligi(s.ad.bicim, l));
      }
      yazi = std::min(adG, yazi);
      yer.rozet =
          QRect(QPoint(xler.value(0) + yazi + ktRozetAra, kisiY + (ilkSatir - rozet.height()) / 2), rozet);
    }
    if (s.fatura) yer.fatura = QRect(xler.value(0), kisiY + ilkSatir + ktSatirAra, kisiG, faturaH);
    // The cells get the full inner height, because metinCiz centres the text itself; name, invoice
    // line and buttons are centred here.
    for (int i = 0; i < s.hucreler.size(); ++i)
      yer.hucreler << QRect(xler.value(i + 1), ust, genislikler.value(i + 1), ic);
    const int dugmeY = ust + (ic - dugmeH) / 2;
    for (const QRect &r : std::as_const(dugmeler))
      yer.dugmeler << r.translated(xler.value(dugmeSutunu), dugmeY);
    y += yer.h;
    yerler_->append(std::move(yer));
  }
  yukseklik_ = y;
}

// Layouts ask for several widths in turn, so each answer is kept. An answer from the store leaves
// the present layout untouched, while a new width replaces it.
int KisiTablosu::heightForWidth(int genislik) const {
  if (genislik == yerlesimGenisligi_ && yerler_) return yukseklik_;
  if (const auto it = yukseklikler_.constFind(genislik); it != yukseklikler_.constEnd()) return *it;
  yerlestir(genislik);
  yukseklikler_.insert(genislik, yukseklik_);
  return yukseklik_;
}

QSize KisiTablosu::sizeHint() const {
  // The height at the width last laid out, so that asking costs nothing more.
  const int g = yerler_ ? yerlesimGenisligi_ : width() > 0 ? width() : 600;
  return {g, heightForWidth(g)};
}

// Never less than the rows need at the present width, as the row widgets
// were: a box that does not follow the height for a width (a window without
// a scroll area) must not squeeze the rows.
// Before its first layout the width is not known: nothing, so that a
// guessed width never makes a scroll area's content too tall.
QSize KisiTablosu::minimumSizeHint() const {
  if (!testAttribute(Qt::WA_Resized) && !yerlestirildi_) return {0, 0};
  return {0, heightForWidth(width())};
}

void KisiTablosu::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  yerlestir(width());
  yerlestirildi_ = true;
  // Only another width changes the height that is needed. Telling the layout about a mere change
  // of height would start another round for nothing.
  if (olay->oldSize().width() != width()) updateGeometry();
}

// Searches by halves for the first row starting below `y` and takes the one before. With rows at 0
// and 30, the second 40 high, y = 35 gives row 1 and y = 70 gives -1. It also makes sure that the
// layout belongs to the present width.
int KisiTablosu::satirBul(int y) const {
  yerlestir(width());
  const auto it = std::upper_bound(yerler_->cbegin(), yerler_->cend(), y,
                                   [](int v, const Yer &yer) { return v < yer.y; });
  if (it == yerler_->cbegin()) return -1;
  const int i = int(it - yerler_->cbegin()) - 1;
  return y < yerler_->at(i).y + yerler_->at(i).h ? i : -1;
}

void KisiTablosu::paintEvent(QPaintEvent *olay) {
  yerlestir(width());
  QPainter p(this);
  const QRect alan = olay->rect();
  // Starts at the row under the top edge of the area to repaint and stops after its bottom edge,
  // so scrolling a long table paints only what has appeared.
  int i = std::max(0, satirBul(alan.top()));
  for (; i < yerler_->size(); ++i) {
    const Yer &yer = yerler_->at(i);
    if (yer.y > alan.bottom()) break;
    const Satir &s = satirlar_.at(i);
    metinCiz(p, s.ad, yer.ad);
    if (s.esnaf) p.drawPixmap(yer.rozet.topLeft(), rozetResmi());
    if (s.fatura) metinCiz(p, *s.fatura, yer.fatura);
    for (int k = 0; k < s.hucreler.size() && k < yer.hucreler.size(); ++k)
      metinCiz(p, s.hucreler.at(k), yer.hucreler.at(k));
    for (int k = 0; k < s.dugmeler.size() && k < yer.dugmeler.size(); ++k)
      p.drawPixmap(yer.dugmeler.at(k).topLeft(), dugmeResmi(s.dugmeler.at(k)));
  }
}

// Row and button index under a point, or nothing. Cursor, press and release all use it, so they
// agree on what counts as a button.
std::optional<std::pair<int, int>> KisiTablosu::dugmeBul(const QPoint &nokta) const {
  const int i = satirBul(nokta.y());
  if (i < 0) return std::nullopt;
  const Yer &yer = yerler_->at(i);
  for (int k = 0; k < yer.dugmeler.size(); ++k)
    if (yer.dugmeler.at(k).contains(nokta)) return std::make_pair(i, k);
  return std::nullopt;
}

// Only remembers the button; the action waits for the release. A press elsewhere or with another
// mouse button goes on to the base class.
void KisiTablosu::mousePressEvent(QMouseEvent *olay) {
  basilan_ = olay->button() == Qt::LeftButton ? dugmeBul(olay->position().toPoint()) : std::nullopt;
  if (!basilan_) QWidget::mousePressEvent(olay);
}

// A click counts only when the left button is released over the painted button it was pressed on,
// as with a real one; dragging away cancels it. The remembered press is cleared first in every
// case.
void KisiTablosu::mouseReleaseEvent(QMouseEvent *olay) {
  const auto basilan = basilan_;
  basilan_.reset();
  if (!basilan || olay->button() != Qt::LeftButton || dugmeBul(olay->position().toPoint()) != basilan) {
    QWidget::mouseReleaseEvent(olay);
    return;
  }
  // Copies: the handler draws the table anew, which takes this widget away.
  const QString anahtar = satirlar_.at(basilan->first).anahtar;
  const QString ad = satirlar_.at(basilan->first).dugmeler.at(basilan->second).ad;
  const Dokun dokun = dokun_;
  if (dokun) dokun(anahtar, ad);
}

void KisiTablosu::mouseMoveEvent(QMouseEvent *olay) {
  if (dugmeBul(olay->position().toPoint()))
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  QWidget::mouseMoveEvent(olay);
}

void KisiTablosu::leaveEvent(QEvent *olay) {
  unsetCursor();
  QWidget::leaveEvent(olay);
}

bool KisiTablosu::event(QEvent *olay) {
  // The badge is paint, not a widget, so its tooltip is found by position. Elsewhere any open
  // tooltip is hidden.
  if (olay->type() == QEvent::ToolTip) {
    auto *y = static_cast<QHelpEvent *>(olay);
    const int i = satirBul(y->pos().y());
    if (i >= 0 && satirlar_.at(i).esnaf && yerler_->at(i).rozet.contains(y->pos())) {
      QToolTip::showText(y->globalPos(), QStringLiteral("Esnaf (fatura keser)"), this);
    } else {
      QToolTip::hideText();
      olay->ignore();
    }
    return true;
  }
  // A changed style or font makes all measured sizes stale; the layout is asked again because the
  // rows may need another height.
  if (olay->type() == QEvent::StyleChange || olay->type() == QEvent::FontChange) {
    onbellekSil();
    updateGeometry();
  }
  return QWidget::event(olay);
}

// The texts of one row in the order they are painted, empty ones left out and the badge given as
// "E". An unknown key gives an empty list.
QStringList KisiTablosu::metinler(const QString &anahtar) const {
  QStringList l;
  for (const Satir &s : satirlar_) {
    if (s.anahtar != anahtar) continue;
    const auto ekle = [&l](const QString &m) {
      if (!m.isEmpty()) l << m;
    };
    ekle(s.ad.metin);
    if (s.esnaf) ekle(QStringLiteral("E"));
    if (s.fatura) ekle(s.fatura->metin);
    for (const Hucre &h : s.hucreler) ekle(h.metin);
    break;
  }
  return l;
}

// Lays out for the present width first, so the rectangle is right even before the first painting.
// An unknown row or button gives an empty rectangle.
QRect KisiTablosu::dugmeAlani(const QString &anahtar, const QString &ad) const {
  yerlestir(width());
  for (int i = 0; i < satirlar_.size(); ++i) {
    if (satirlar_.at(i).anahtar != anahtar) continue;
    for (int k = 0; k < satirlar_.at(i).dugmeler.size(); ++k)
      if (satirlar_.at(i).dugmeler.at(k).ad == ad) return yerler_->at(i).dugmeler.value(k);
  }
  return {};
}

std::optional<QString> KisiTablosu::dugmeMetni(const QString &anahtar, const QString &ad) const {
  for (const Satir &s : satirlar_) {
    if (s.anahtar != anahtar) continue;
    for (const Dugme &d : s.dugmeler)
      if (d.ad == ad) return d.metin;
  }
  return std::nullopt;
}

}  // namespace muhasebe::detail
