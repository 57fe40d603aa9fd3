/*
 * Puts a package up as a courier listing and asks a business how the applying courier should be
 * chosen. The free functions decide whether a payment can be listed, word the collection warning
 * and read the typed fee; the form calls them on each redraw. Its handlers and its two background
 * reads store a value and then run guncelle, which sets the widgets from the stored state, and
 * _gonder sends that state. The settings answer is kept in one process-wide slot, so a later form
 * of the same business starts without reading it again. The question dialog works alike: shared
 * state, redrawn after a change.
 */
#include "ortak/paket/paket_ilan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/paket/paket_ekleri.h"
#include "tema/tema.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace paket_ilan {

namespace {

// The one kept answer of the automatic-listing settings: its business and map.
struct AyarOnbellegi {
  // The slot holds one business at a time; a reader must compare kod as well as dolu, or a form
  // would get another business's defaults.
  QString kod;
  paket_ilanlari::FormVarsayilanlari ayar;
  // Tells an answer that was read from the empty starting state, since a default-built ayar looks
  // like settings without any defaults.
  bool dolu = false;
};
AyarOnbellegi &onbellek() {
  static AyarOnbellegi o;
  return o;
}

// First the value stored and sent, then the text shown. The empty value stands for no preference
// and is a real entry, so findData on an empty arac_ finds the first row.
const QList<QPair<QString, QString>> &aracCinsleri() {
  static const QList<QPair<QString, QString>> l{
      {QString(), QStringLiteral("Araç fark etmez")},
      {QStringLiteral("motosiklet"), QStringLiteral("Motosiklet")},
      {QStringLiteral("otomobil"), QStringLiteral("Otomobil")},
      {QStringLiteral("kamyonet"), QStringLiteral("Kamyonet / panelvan")},
      {QStringLiteral("kamyon"), QStringLiteral("Kamyon")},
  };
  return l;
}

}  // namespace

// Sorts the free payment text into "online", "nakit" or "kart"; nothing means the package cannot
// be listed, and the form then shows the refusal instead of its fields. The order of the tests
// matters: "Online Kredi Kartı" is already paid, so "online" is looked for before the card words.
std::optional<QString> ilanOdemeCinsi(const QString &odeme, double tutar, const QString &platform) {
  // Unicode lower-casing, not the Turkish one: "I" gives "i", "ı" stays. The
  // dot above that the full mapping leaves after the "i" of an "İ" is
  // dropped, so that "NAKİT" still reads as cash.
  QString o = odeme.toLower();
  o.remove(QChar(0x0307));
  if (o.contains(QLatin1String("online"))) return QStringLiteral("online");
  if (o.contains(QLatin1String("nakit"))) return QStringLiteral("nakit");
  // "kart" and "pos" must be the whole text. A looser search would let "yemek kartı" through as a
  // card payment, which the refusal text rules out.
  if (o.startsWith(QLatin1String("kredi")) || o == QLatin1String("kart") || o == QLatin1String("pos") ||
      o == QStringLiteral("banka kartı"))
    return QStringLiteral("kart");
  // Without a payment text, a zero amount or a named platform counts as paid online. An empty text
  // with 80 TL and no platform falls through and is refused.
  if (o.isEmpty() && (tutar == 0 || !platform.isEmpty())) return QStringLiteral("online");
  return std::nullopt;
}

// Words what the courier collects and how it is settled. There is no warning for an online or
// refused payment, as no money changes hands at the door.
std::optional<QString> ilanTahsilatUyarisi(const std::optional<QString> &cins, double tutar,
                                           std::optional<double> ucret, bool cari) {
  if (!cins || (*cins != QLatin1String("nakit") && *cins != QLatin1String("kart"))) return std::nullopt;
  const QString kelime =
      *cins == QLatin1String("nakit") ? QStringLiteral("nakit") : QStringLiteral("kredi kartı");
  const QString bas =
      QStringLiteral("Dikkat: müşteri ödemesi ") + kelime + QLatin1Char(' ') + para::tlSade(tutar);
  // With a running account, or while no fee can be read, nothing is offset: the courier hands over
  // the whole amount. The closing words about the payment day appear for the account case alone.
  if (cari || !ucret)
    return bas + QStringLiteral(". Kurye müşteriden tahsil edip tamamını (") + para::tlSade(tutar) +
           QStringLiteral(") işletmeye öder") +
           (cari ? QStringLiteral("; kurye ücreti cari ödeme gününde") : QString()) + QLatin1Char('.');
  // The fee is set off against the collected money. For 250 TL with a fee of 60 the courier hands
  // over 190; for 40 TL with the same fee the difference is -20, shown as 20 TL still owed to the
  // courier. An equal amount reads as 0 to collect.
  const double fark = tutar - *ucret;
  return bas + QStringLiteral(" · kuryeye ödenecek ücret ") + para::tlSade(*ucret) + QStringLiteral(" · ") +
         (fark >= 0 ? QStringLiteral("kuryeden alınacak ") + para::tlSade(fark)
                    : QStringLiteral("kuryeye ayrıca ödenecek ") + para::tlSade(-fark)) +
         QLatin1Char('.');
}

QLabel *ilanUyariKutusu(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(QStringLiteral("ilanUyarisi"));
  l->setWordWrap(true);
  ogeler::rol(l, ogeler::Rol::uyariKutusu,
              QStringLiteral("font-size:12px;font-weight:600;padding:8px;border-radius:4px;"));
  return l;
}

// Accepts a comma or a dot as the decimal sign, so "12,5" gives 12.5. Blank text, letters and
// "1.250,50", which becomes "1.250.50", give nothing, which callers must keep apart from a fee of
// 0.
std::optional<double> ucretOku(const QString &metin) {
  QString t = metin.trimmed();
  if (t.isEmpty()) return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double d = t.toDouble(&tamam);
  if (!tamam || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Minutes and their label. These are also the durations _uygula accepts from the settings, so
// removing a row makes a stored default of that length be ignored.
const QList<QPair<int, QString>> &ilanSureleri() {
  static const QList<QPair<int, QString>> l{
      {5, QStringLiteral("5 dk")},      {10, QStringLiteral("10 dk")},   {15, QStringLiteral("15 dk")},
      {30, QStringLiteral("30 dk")},    {45, QStringLiteral("45 dk")},   {60, QStringLiteral("1 saat")},
      {90, QStringLiteral("1,5 saat")}, {120, QStringLiteral("2 saat")}, {180, QStringLiteral("3 saat")},
      {240, QStringLiteral("4 saat")},  {300, QStringLiteral("5 saat")}, {360, QStringLiteral("6 saat")},
  };
  return l;
}

// The first field is the value that is saved and compared with the chosen mode; the texts carry
// the waiting time, so the list is built anew when the minutes change.
QList<SecimSecenegi> _secimSecenekleri(int dakika) {
  const QString n = QString::number(dakika);
  return {
      {QStringLiteral("hemen"), QStringLiteral("Hemen en iyi kuryeyi seç"),
       QStringLiteral("Başvuru gelir gelmez, o an başvurmuş kuryeler arasında puanı en yüksek olan "
                      "beklemeden seçilir.")},
      {QStringLiteral("puan"), n + QStringLiteral(" dk içinde en yüksek puanlıyı otomatik seç"),
       QStringLiteral("İlk başvurudan ") + n +
           QStringLiteral(" dakika sonra başvuranlar arasında puanı en yüksek kurye kendiliğinden seçilir.")},
      {QStringLiteral("yakin"), n + QStringLiteral(" dk içinde en yakını otomatik seç"),
       QStringLiteral("İlk başvurudan ") + n +
           QStringLiteral(" dakika sonra alış noktasına en yakın kurye kendiliğinden seçilir.")},
      {QStringLiteral("elle"), QStringLiteral("Seçimi her zaman ben yapacağım"),
       QStringLiteral("Başvurular size bildirilir; kuryeyi bu sayfadan siz seçersiniz.")},
  };
}

// Must contain the starting value of IlkSorguDurumu, 1; otherwise findData returns -1 and the box
// opens with nothing selected.
const QList<int> &beklemeSureleri() {
  static const QList<int> l{1, 2, 3, 5, 10, 15, 20, 30};
  return l;
}

// Clears dolu along with the rest, so the next form reads the settings again. A form already open
// keeps what it has applied.
void ayarOnbelleginiUnut() { onbellek() = AyarOnbellegi{}; }

// ------------------------------------------------------------ first question

namespace {

// A choice tile of the question: a tap chooses it.
using SecimKutusu = bilesenler::Tiklanir<QFrame>;

// The question's dialog: Escape and the window's close button do nothing,
// only a successful save closes it.
class IlkSorguDiyalogu : public QDialog {
 public:
  using QDialog::QDialog;
  // QDialog sends both Escape and a close request through reject, so this one empty override
  // blocks both.
  void reject() override {}
  // Goes straight to done, which does not pass through the blocked reject.
  void kapat() { QDialog::done(QDialog::Accepted); }
};

// The choices live outside the widgets because each redraw replaces them. The handlers share it by
// shared_ptr, so it lasts as long as the dialog's widgets or a running save need it.
struct IlkSorguDurumu {
  QString mod = QStringLiteral("elle");
  int dakika = 1;
  QString hata;
};

// Declared ahead because the save redraws the dialog on failure and the drawing wires up the save.
void ilkSorguyuCiz(IlkSorguDiyalogu *dlg, QVBoxLayout *d, std::shared_ptr<IlkSorguDurumu> durum, QString kod);

// Saves the choice and closes the dialog; on failure the message goes into the shared state and
// the dialog is redrawn with it, still open. The parameters are taken by value so that they
// outlive the wait.
QCoro::Task<> ilkSorguKaydet(QPointer<IlkSorguDiyalogu> dlg, QVBoxLayout *d,
                             std::shared_ptr<IlkSorguDurumu> durum, QString kod) {
  try {
    co_await paket_ilanlari::secimModuYaz(kod, durum->mod, Json(durum->dakika));
  } catch (...) {
    // The dialog can be destroyed while the call runs. The layout d belongs to it, so neither may
    // be touched before this check.
    if (!dlg) co_return;
    durum->hata = paketler::hataMetni(std::current_exception());
    ilkSorguyuCiz(dlg, d, durum, kod);
    co_return;
  }
  if (dlg) dlg->kapat();
}

// Rebuilds the whole content from durum: a tile or a waiting time changes the state and calls this
// again. Keep new choices in durum, since anything held by a widget alone is lost at the next
// redraw.
void ilkSorguyuCiz(IlkSorguDiyalogu *dlg, QVBoxLayout *d, std::shared_ptr<IlkSorguDurumu> durum,
                   QString kod) {
  bilesenler::duzeniBosalt(d);
  auto *govde = new QWidget(dlg);
  auto *g = new QVBoxLayout(govde);
  g->setContentsMargins(0, 0, 0, 0);
  for (const auto &s : _secimSecenekleri(durum->dakika)) {
    const bool secili = s.deger == durum->mod;
    auto *k = new SecimKutusu(nullptr, govde);
    k->setObjectName(QStringLiteral("secim-") + s.deger);
    k->setProperty("secili", secili);
    // The object name in the selector keeps the rule on the tile itself. QLabel derives from
    // QFrame, so a bare QFrame rule would reach the labels inside too.
    ogeler::rol(k, secili ? ogeler::Rol::kalinMarkaCerceve : ogeler::Rol::inceCerceve,
                QStringLiteral("QFrame#%1{border-radius:8px;}").arg(k->objectName()));
    auto *kd = new QHBoxLayout(k);
    auto *isaret = new QLabel(secili ? QStringLiteral("◉") : QStringLiteral("○"), k);
    ogeler::rol(isaret, secili ? ogeler::Rol::markaMetni : ogeler::Rol::ikincil);
    kd->addWidget(isaret, 0, Qt::AlignTop);
    auto *metin = new QVBoxLayout;
    auto *b = new QLabel(s.baslik, k);
    b->setObjectName(QStringLiteral("baslik"));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    auto *a = new QLabel(s.aciklama, k);
    a->setWordWrap(true);
    ogeler::rol(a, ogeler::Rol::ikincil);
    metin->addWidget(b);
    metin->addWidget(a);
    kd->addLayout(metin, 1);
    QPointer<IlkSorguDiyalogu> ben(dlg);
    // The value is copied into the handler, because s refers to a list that is gone once the loop
    // ends.
    k->tiklaninca([ben, d, durum, kod, deger = s.deger] {
      if (!ben) return;
      durum->mod = deger;
      ilkSorguyuCiz(ben, d, durum, kod);
    });
    g->addWidget(k);
  }
  // The waiting time matters in these two modes alone; "hemen" picks at once and "elle" leaves the
  // choice to the business.
  if (durum->mod == QLatin1String("puan") || durum->mod == QLatin1String("yakin")) {
    auto *s = new QHBoxLayout;
    s->addWidget(new QLabel(QStringLiteral("Bekleme süresi  "), govde));
    auto *c = new QComboBox(govde);
    c->setObjectName(QStringLiteral("bekleme"));
    for (int dk : beklemeSureleri()) c->addItem(QString::number(dk) + QStringLiteral(" dk"), dk);
    c->setCurrentIndex(c->findData(durum->dakika));
    QPointer<IlkSorguDiyalogu> ben(dlg);
    // activated fires for a choice by the user and not for setCurrentIndex above, so drawing the
    // box does not set off another redraw.
    QObject::connect(c, &QComboBox::activated, govde, [ben, d, durum, kod, c](int i) {
      if (!ben) return;
      durum->dakika = c->itemData(i).toInt();
      ilkSorguyuCiz(ben, d, durum, kod);
    });
    s->addWidget(c);
    s->addStretch();
    g->addLayout(s);
  }
  // All modes but "elle" pick a courier without asking, so the advance approval of the disclaimer
  // has to be spelled out before saving.
  if (durum->mod != QLatin1String("elle")) {
    auto *n = new QLabel(QStringLiteral("Otomatik seçimde, her paket için istenen sorumluluk reddini bu "
                                        "ilanlar için önceden onaylamış olursunuz; seçilen kurye ve paket "
                                        "bilgisi size bildirim olarak gelir."),
                         govde);
    n->setObjectName(QStringLiteral("otomatikNotu"));
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::uyari);
    g->addWidget(n);
  }
  auto *not2 = new QLabel(
      QStringLiteral("Bunu sonra Ayarlar › Paket ilanı kurye seçimi bölümünden değiştirebilirsiniz."), govde);
  not2->setWordWrap(true);
  ogeler::rol(not2, ogeler::Rol::ikincil);
  g->addWidget(not2);
  if (!durum->hata.isEmpty()) {
    auto *h = new QLabel(durum->hata, govde);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hata);
    g->addWidget(h);
  }
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), govde);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet, ogeler::Rol::birincil);
  QPointer<IlkSorguDiyalogu> ben(dlg);
  // Not locked while the call runs: a second press sends the choice again.
  QObject::connect(kaydet, &QPushButton::clicked, govde, [ben, d, durum, kod] {
    if (ben) ilkSorguKaydet(ben, d, durum, kod);
  });
  g->addWidget(kaydet, 0, Qt::AlignRight);
  d->addWidget(govde);
}

}  // namespace

// Asks once the reading says that no mode is stored yet and that there is a listing flag;
// otherwise it ends silently. It finishes when the dialog has closed.
QCoro::Task<> ilanSecimIlkSorgu(QPointer<QWidget> ekran, QString kod) {
  std::optional<paket_ilanlari::SecimModuDurumu> c;
  try {
    c = co_await paket_ilanlari::secimModuDurumuOku(kod);
  } catch (...) {
    // A failed reading skips the question; the next opening asks again.
    co_return;
  }
  // The screen is checked after the wait, as it may have been closed or hidden meanwhile and a
  // dialog over it would come out of nowhere.
  if (!c || c->modVar || !c->ilanVar || !ekran || !ekran->isVisible()) co_return;
  auto *dlg = new IlkSorguDiyalogu(ekran);
  dlg->setObjectName(QStringLiteral("ilanSecimIlkSorgu"));
  dlg->setWindowTitle(QStringLiteral("Başvuran kuryeyi kim seçsin?"));
  // The close button is taken off because reject ignores it; the customize hint is what lets
  // single title-bar parts be left out.
  dlg->setWindowFlags((dlg->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                      ~Qt::WindowCloseButtonHint);
  // as tall as its choices (the kit sizes it when shown)
  dlg->setMinimumWidth(520);
  auto *dis = new QVBoxLayout(dlg);
  auto *baslik = new QLabel(QStringLiteral("Başvuran kuryeyi kim seçsin?"), dlg);
  QFont f = baslik->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  baslik->setFont(f);
  dis->addWidget(baslik);
  auto *d = new QVBoxLayout;
  dis->addLayout(d);
  ilkSorguyuCiz(dlg, d, std::make_shared<IlkSorguDurumu>(), kod);
  co_await bilesenler::diyalogBekle(dlg);
}

}  // namespace paket_ilan

// ------------------------------------------------------------ the form

IlanaCikarFormu::IlanaCikarFormu(Girdiler g, QWidget *ust) : QWidget(ust), g_(std::move(g)) {
  // Builds all parts first, since guncelle touches nearly all of them, and connects the signals
  // next. The first guncelle gives a correct form before any answer is in; then come the defaults,
  // from the slot or by reading, and last the package's own fee.
  setObjectName(QStringLiteral("ilanaCikarFormu"));
  // The goods box starts ticked in the "varsayilan" mode alone; "gizli" hides it further down, and
  // it then stays unticked.
  esya_ = g_.esyaModu && *g_.esyaModu == QLatin1String("varsayilan");
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  rozetYeri_ = new QWidget(this);
  auto *rd = new QHBoxLayout(rozetYeri_);
  rd->setContentsMargins(0, 0, 0, 0);
  duzen_->addWidget(rozetYeri_);

  ret_ = new QLabel(this);
  ret_->setObjectName(QStringLiteral("ilanRet"));
  ret_->setWordWrap(true);
  ogeler::rol(ret_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  ret_->setText(QStringLiteral("Bu paket ilana çıkamaz: ödeme \"") + g_.odemeTuru +
                QStringLiteral("\". Paket ilanına yalnız online ödenmiş, nakit ya da kredi kartı paketler "
                               "çıkar (Multinet, yemek kartı vb. kendiliğinden reddedilir)."));
  duzen_->addWidget(ret_);

  form_ = new QWidget(this);
  auto *fd = new QVBoxLayout(form_);
  fd->setContentsMargins(0, 0, 0, 0);
  elleSatir_ = new QWidget(form_);
  auto *ed = new QHBoxLayout(elleSatir_);
  ed->setContentsMargins(0, 0, 0, 0);
  ed->addWidget(new QLabel(QStringLiteral("Kurye ücreti"), elleSatir_));
  ucret_ = new QLineEdit(elleSatir_);
  ucret_->setObjectName(QStringLiteral("ucret"));
  ucret_->setMaximumWidth(90);
  ed->addWidget(ucret_);
  ed->addWidget(new QLabel(QStringLiteral("TL"), elleSatir_));
  ucretNotu_ = new QLabel(elleSatir_);
  ucretNotu_->setObjectName(QStringLiteral("ucretNotu"));
  ogeler::rol(ucretNotu_, ogeler::Rol::ikincil);
  ed->addWidget(ucretNotu_);
  ed->addStretch();
  fd->addWidget(elleSatir_);
  // A typed fee is an amount in TL: one that is none, or above what a person
  // expects, is named under the row as it is typed and not sent.
  denetim_ = new AlanDenetimi(this);
  // A fee set by the system is not the user's typing, so it passes here without a message;
  // otherwise a hidden field could block sending.
  denetim_->ekle(
      ucret_, [this](const QString &t) { return sistemUcreti() ? QString() : alan_denetimi::tutar(t).hata; },
      false);
  fd->addWidget(denetim_->etiket(ucret_, form_));
  sistemSatir_ = new QLabel(form_);
  sistemSatir_->setObjectName(QStringLiteral("sistemUcreti"));
  sistemSatir_->setTextFormat(Qt::RichText);
  fd->addWidget(sistemSatir_);

  auto *secimler = new QHBoxLayout;
  sureSecimi_ = new QComboBox(form_);
  sureSecimi_->setObjectName(QStringLiteral("sure"));
  for (const auto &[dk, ad] : paket_ilan::ilanSureleri())
    sureSecimi_->addItem(QStringLiteral("İlan ") + ad, dk);
  aracSecimi_ = new QComboBox(form_);
  aracSecimi_->setObjectName(QStringLiteral("arac"));
  for (const auto &[deger, ad] : paket_ilan::aracCinsleri()) aracSecimi_->addItem(ad, deger);
  odemeSecimi_ = new QComboBox(form_);
  odemeSecimi_->setObjectName(QStringLiteral("odemeSekli"));
  odemeSecimi_->addItem(QStringLiteral("Paket tesliminde"), QStringLiteral("kapida"));
  // Without a running account the entry is left out, and _uygula ignores a stored "haftalik" for
  // the same reason.
  if (!g_.cariYok)
    odemeSecimi_->addItem(QStringLiteral("Cari (haftalık / aylık)"), QStringLiteral("haftalik"));
  esyaKutusu_ = new QCheckBox(QStringLiteral("Eşya"), form_);
  esyaKutusu_->setObjectName(QStringLiteral("esya"));
  esyaKutusu_->setVisible(!(g_.esyaModu && *g_.esyaModu == QLatin1String("gizli")));
  secimler->addWidget(sureSecimi_);
  secimler->addWidget(aracSecimi_);
  secimler->addWidget(odemeSecimi_);
  secimler->addWidget(esyaKutusu_);
  secimler->addStretch();
  fd->addLayout(secimler);

  uyari_ = paket_ilan::ilanUyariKutusu(QString(), form_);
  fd->addWidget(uyari_);
  hataSatiri_ = new QLabel(form_);
  hataSatiri_->setObjectName(QStringLiteral("hata"));
  hataSatiri_->setWordWrap(true);
  ogeler::rol(hataSatiri_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  fd->addWidget(hataSatiri_);
  auto *alt = new QHBoxLayout;
  gonder_ = new QPushButton(QStringLiteral("İlana gönder"), form_);
  gonder_->setObjectName(QStringLiteral("ilanaGonder"));
  ogeler::rol(gonder_, ogeler::Rol::birincil);
  alt->addWidget(gonder_);
  onayNotu_ = new QLabel(QStringLiteral("Üstteki sorumluluk reddini onaylayın."), form_);
  onayNotu_->setObjectName(QStringLiteral("onayNotu"));
  ogeler::rol(onayNotu_, ogeler::Rol::uyari);
  alt->addWidget(onayNotu_);
  alt->addStretch();
  fd->addLayout(alt);
  duzen_->addWidget(form_);

  // A menu closed without a choice changes nothing: only `activated` counts.
  connect(sureSecimi_, &QComboBox::activated, this, [this](int i) {
    sure_ = sureSecimi_->itemData(i).toInt();
    guncelle();
  });
  connect(aracSecimi_, &QComboBox::activated, this, [this](int i) {
    arac_ = aracSecimi_->itemData(i).toString();
    guncelle();
  });
  connect(odemeSecimi_, &QComboBox::activated, this, [this](int i) {
    odemeSekli_ = odemeSecimi_->itemData(i).toString();
    guncelle();
  });
  connect(esyaKutusu_, &QCheckBox::toggled, this, [this](bool a) { esya_ = a; });
  connect(ucret_, &QLineEdit::textChanged, this, [this] { guncelle(); });
  connect(gonder_, &QPushButton::clicked, this, [this] { _gonder(); });

  guncelle();
  auto &o = paket_ilan::onbellek();
  // A kept answer is applied at once, so the fields do not change after the form is shown; another
  // business's answer counts as none.
  if (o.dolu && o.kod == g_.kod)
    _uygula(o.ayar);
  else
    ayarlariOku();
  ucretiOku();
}

// The form runs no clock for the badge: it gives way to the fields when the owner passes a time at
// or past the listing's end.
void IlanaCikarFormu::simdiAyarla(qint64 simdi) {
  g_.simdi = simdi;
  guncelle();
}

void IlanaCikarFormu::onayAyarla(bool onay) {
  g_.onay = onay;
  guncelle();
}

// Stores the answer for later forms even if this one is gone by then, which is why kod is copied
// before the wait and ben is checked just for applying it.
QCoro::Task<> IlanaCikarFormu::ayarlariOku() {
  QPointer<IlanaCikarFormu> ben(this);
  const QString kod = g_.kod;
  paket_ilanlari::FormVarsayilanlari c;
  try {
    c = co_await paket_ilanlari::formVarsayilanlariOku(kod);
  } catch (...) {
    // The settings only fill in defaults; without them the form starts empty.
    co_return;
  }
  auto &o = paket_ilan::onbellek();
  o.kod = kod;
  o.ayar = c;
  o.dolu = true;
  // Once the fee answer has come the settings are kept for the next form only.
  if (ben && !ben->ucretCevabi_) ben->_uygula(o.ayar);
}

// Reads the fee worked out for this package. It outranks the defaults and replaces what stands in
// the field, whichever of the two reads ends first.
QCoro::Task<> IlanaCikarFormu::ucretiOku() {
  QPointer<IlanaCikarFormu> ben(this);
  std::optional<paket_ilanlari::PaketUcreti> c;
  try {
    c = co_await paket_ilanlari::paketUcretiOku(g_.kod, g_.paketId);
  } catch (...) {
    // Without a fee answer the fee stays as typed.
    co_return;
  }
  if (!ben || !c) co_return;
  // Set before setText, because the redraw that setText triggers already asks sistemUcreti which
  // fee row to show.
  ben->ucretCevabi_ = c;
  if (!c->arac.isEmpty()) ben->arac_ = c->arac;
  // setText redraws through textChanged.
  ben->ucret_->setText(c->ucret);
  // Still needed after setText: an unchanged text emits no signal, and the new vehicle and fee row
  // would not be drawn.
  ben->guncelle();
}

// Fills in defaults without overwriting a fee that is already there. A duration must be one of the
// offered ones: 45 is taken, 20 leaves sure_ as it was.
void IlanaCikarFormu::_uygula(const paket_ilanlari::FormVarsayilanlari &ayar) {
  if (ayar.ucretYakin && ucret_->text().isEmpty()) ucret_->setText(*ayar.ucretYakin);
  if (const auto dk = ayar.sureDk) {
    for (const auto &s : paket_ilan::ilanSureleri())
      if (s.first == *dk) sure_ = s.first;
  }
  if (ayar.haftalik && !g_.cariYok) odemeSekli_ = QStringLiteral("haftalik");
  guncelle();
}

void IlanaCikarFormu::uyariyiGuncelle() {
  const auto cins = paket_ilan::ilanOdemeCinsi(g_.odemeTuru, g_.tutar, g_.platform);
  // Worked out again on every keystroke; a blank or unreadable fee is none.
  const std::optional<double> ucret = paket_ilan::ucretOku(ucret_->text());
  const auto u =
      paket_ilan::ilanTahsilatUyarisi(cins, g_.tutar, ucret, odemeSekli_ == QLatin1String("haftalik"));
  uyari_->setVisible(bool(u));
  uyari_->setText(u.value_or(QString()));
}

bool IlanaCikarFormu::sistemUcreti() const { return ucretCevabi_ && ucretCevabi_->sistem; }

// Brings the widgets in line with the stored state and may be called at any time. Setting the
// combo boxes does not emit activated, and the tick box's toggled stores the value it already has,
// so it does not call itself again.
void IlanaCikarFormu::guncelle() {
  // 1. the badge in place of the form while the listing runs
  const bool suruyor = g_.ilan && g_.simdi < paket_ilanlari::ilanSonu(*g_.ilan).value_or(0);
  bilesenler::duzeniBosalt(rozetYeri_->layout());
  if (suruyor) rozetYeri_->layout()->addWidget(new IlanRozeti(g_.ilan, g_.simdi, rozetYeri_));
  rozetYeri_->setVisible(suruyor);
  const auto cins = paket_ilan::ilanOdemeCinsi(g_.odemeTuru, g_.tutar, g_.platform);
  // Badge, refusal and form exclude one another; with gizli set and no running listing, all three
  // are off.
  ret_->setVisible(!suruyor && !g_.gizli && !cins);
  // Hidden: every part stays off and the empty form takes no room.
  form_->setVisible(!suruyor && !g_.gizli && cins);
  if (suruyor || g_.gizli || !cins) return;

  const bool sistem = sistemUcreti();
  elleSatir_->setVisible(!sistem);
  sistemSatir_->setVisible(sistem);
  const auto km = ucretCevabi_ ? ucretCevabi_->km : std::nullopt;
  if (sistem) {
    const paket_ilanlari::PaketUcreti &c = *ucretCevabi_;
    // The label shows rich text, so the values are escaped. In "%%2" the first sign is printed and
    // %2 is replaced: a kdv of "20" gives "%20", the Turkish way to write it.
    sistemSatir_->setText(
        QStringLiteral("<b>Kurye ücreti %1 TL</b> + KDV %%2 = <b>%3 TL</b>")
            .arg(c.ucret.toHtmlEscaped(), c.kdv.toHtmlEscaped(), c.ucretKdvli.toHtmlEscaped()) +
        (km ? QStringLiteral(" <span style=\"font-size:11px\">(%1 km)</span>").arg(km->toHtmlEscaped())
            : QString()));
  } else {
    ucretNotu_->setVisible(bool(ucretCevabi_));
    ucretNotu_->setText(QStringLiteral("ayarlardan hesaplandı") +
                        (km ? QStringLiteral(" (") + *km + QStringLiteral(" km)") : QString()));
  }
  sureSecimi_->setCurrentIndex(std::max(0, sureSecimi_->findData(sure_)));
  int ai = aracSecimi_->findData(arac_);
  if (ai < 0) {
    // A vehicle kind of the tariff that is none of the five: shown as it is.
    aracSecimi_->addItem(arac_, arac_);
    // The added row stays in the box, so the next redraw finds it by its value and does not add it
    // twice.
    ai = aracSecimi_->count() - 1;
  }
  aracSecimi_->setCurrentIndex(ai);
  // A stored "haftalik" that is not offered shows the first entry.
  odemeSecimi_->setCurrentIndex(std::max(0, odemeSecimi_->findData(odemeSekli_)));
  esyaKutusu_->setChecked(esya_);
  uyariyiGuncelle();
  hataSatiri_->setVisible(!hata_.isEmpty());
  hataSatiri_->setText(hata_);
  // The fee must read as a number: letters would list the package at 0 TL.
  const bool ucretGecerli = bool(paket_ilan::ucretOku(ucret_->text())) &&
                            (sistem || alan_denetimi::tutar(ucret_->text()).gecerli());
  gonder_->setEnabled(!mesgul_ && g_.onay && !ucret_->text().trimmed().isEmpty() && ucretGecerli);
  gonder_->setToolTip(g_.onay ? QString() : QStringLiteral("Önce üstteki sorumluluk reddini onaylayın"));
  onayNotu_->setVisible(!g_.onay);
}

// Checks the field, locks the button through mesgul_, and sends the stored choices. Both outcomes
// must clear mesgul_, or the button would stay off for good.
QCoro::Task<> IlanaCikarFormu::_gonder() {
  QPointer<IlanaCikarFormu> ben(this);
  if (!denetim_->denetle()) co_return;
  mesgul_ = true;
  hata_.clear();
  guncelle();
  const QString kod = g_.kod;
  // The fee comes from the field for system fees too, since ucretiOku has put it there; it is the
  // amount before KDV. The request is complete before the wait, so later edits do not change it.
  paket_ilanlari::IlanIstegi istek{
      g_.paketId, paket_ilan::ucretOku(ucret_->text()).value_or(0), sure_, esya_, g_.onay, odemeSekli_,
      arac_};
  try {
    co_await paket_ilanlari::paketiIlanaCikar(kod, std::move(istek));
  } catch (...) {
    if (!ben) co_return;
    ben->mesgul_ = false;
    ben->hata_ = paketler::hataMetni(std::current_exception());
    ben->guncelle();
    co_return;
  }
  if (!ben) co_return;
  ben->mesgul_ = false;
  ben->guncelle();
  // Called last, after the form is back in order, because the owner's callback may remove the
  // form.
  if (ben->g_.bitti) ben->g_.bitti();
}
