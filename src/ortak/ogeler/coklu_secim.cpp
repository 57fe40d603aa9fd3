/*
 * Shows a titled group of option chips and, when the owner passes editing data, lets a person add,
 * delete, rename and alias the names behind them. A press on a selectable chip hands a changed
 * copy of the selection to the owner; the group redraws from new data when the owner calls
 * ayarla(). The mode in _mod decides what a chip press does, and _ciz() rebuilds the chips from
 * that mode and the current data. Saving runs in coroutines that hold back a second save with
 * mesgul_ and check a QPointer after an await before touching the widget again. The alias dialog
 * follows the same pattern on its own copies.
 */
#include "ortak/ogeler/coklu_secim.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/olcek.h"
#include "tema/yazi_tipi.h"

namespace bilesenler {
namespace {

// Runs a change started by a press; the owner's callbacks report their own
// failures, so nothing is left to do with one here.
QCoro::Task<> sessizce(QCoro::Task<> is) {
  // The await sits inside the try, so a failure rethrown by the methods below ends here. Callers
  // discard the returned task; a QCoro task starts at once and runs on without its handle.
  try {
    co_await std::move(is);
  } catch (...) {
    // The owner's callbacks have reported it already.
  }
}

// Auto-default is off because inside a dialog such a button could otherwise become the one that
// Enter presses while a person types in a field.
QPushButton *kucukDugme(const QString &metin, QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  d->setAutoDefault(false);
  d->setCursor(Qt::PointingHandCursor);
  return d;
}

QString cerceveliCss() {
  return QStringLiteral(
             "QPushButton{font-size:@yaziKucuk;padding:@boslukInce @boslukAra;border:1px solid "
             "@kenarKoyu;border-radius:6px;"
             "background:@yuzey;color:%1;}")
      .arg(QStringLiteral("@marka"));
}
// The single arg() fills both places of %1, so border and fill share one colour: "@hataKoyu" gives
// a border and a background of @hataKoyu. The border stays 1px as in cerceveliCss(), so switching
// a mode on does not change the button's size.
QString doluCss(const QString &zemin) {
  return QStringLiteral(
             "QPushButton{font-size:@yaziKucuk;padding:@boslukInce @boslukAra;border:1px solid "
             "%1;border-radius:6px;"
             "background:%1;color:@markaUstu;}")
      .arg(zemin);
}

// The edit dialog of one name: its aliases and its renaming. Works on copies
// of the list and the alias map; the owner sees changes only through the
// callbacks.
class YazimPenceresi : public QDialog {
 public:
  // Builds the fixed widgets once and leaves the title, the name label and the alias rows to
  // _ciz(). That call must stay last, since it uses the layout and buttons created here.
  YazimPenceresi(QString ad, CokluSecimDuzenleme d, QWidget *ust)
      : QDialog(ust),
        ad_(std::move(ad)),
        l_(d.liste),
        m_(d.yazimlar),
        kaydet_(std::move(d.kaydet)),
        yazimKaydet_(std::move(d.yazimKaydet)) {
    setObjectName(QStringLiteral("cokluSecimDuzenle"));
    auto *dikey = new QVBoxLayout(this);
    auto *icerik = new QWidget(this);
    icerik->setFixedWidth(320);
    auto *ic = new QVBoxLayout(icerik);
    ic->setContentsMargins(0, 0, 0, 0);
    auto *not_ = new QLabel(
        QStringLiteral("Bu adla sayılan bütün yazımlar (fişte / kayıtta bunlar geçerse bu ad sayılır):"),
        icerik);
    not_->setWordWrap(true);
    // Plain text keeps a name or alias that contains markup from being rendered as rich text; the
    // labels filled from data below do the same.
    not_->setTextFormat(Qt::PlainText);
    ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:@yaziKucuk;"));
    ic->addWidget(not_);
    baslik_ = new QLabel(icerik);
    baslik_->setObjectName(QStringLiteral("mevcutAd"));
    baslik_->setTextFormat(Qt::PlainText);
    renk::stilVer(baslik_, QStringLiteral("font-weight:600;"));
    ic->addWidget(baslik_);
    satirlar_ = new QWidget(icerik);
    satirDuzeni_ = new QVBoxLayout(satirlar_);
    satirDuzeni_->setContentsMargins(0, 0, 0, 0);
    ic->addWidget(satirlar_);

    auto *yazimSatiri = new QHBoxLayout;
    yazim_ = new QLineEdit(icerik);
    yazim_->setObjectName(QStringLiteral("yazimAlani"));
    yazim_->setPlaceholderText(QStringLiteral("yazım ekle (ör. cash)"));
    yazimEkle_ = new QToolButton(icerik);
    yazimEkle_->setObjectName(QStringLiteral("yazimEkle"));
    yazimEkle_->setText(QStringLiteral("+"));
    yazimSatiri->addWidget(yazim_, 1);
    yazimSatiri->addWidget(yazimEkle_);
    ic->addLayout(yazimSatiri);
    auto *cizgi = new QFrame(icerik);
    cizgi->setFrameShape(QFrame::HLine);
    renk::stilVer(cizgi, QStringLiteral("color:@kenar;"));
    ic->addWidget(cizgi);
    auto *adSatiri = new QHBoxLayout;
    adAlani_ = new QLineEdit(ad_, icerik);
    adAlani_->setObjectName(QStringLiteral("adAlani"));
    adAlani_->setPlaceholderText(QStringLiteral("Ad"));
    adAlani_->setToolTip(QStringLiteral("Ad"));
    adDegistir_ = new QPushButton(QStringLiteral("adı değiştir"), icerik);
    adDegistir_->setObjectName(QStringLiteral("adiDegistir"));
    adDegistir_->setFlat(true);
    adDegistir_->setAutoDefault(false);
    adSatiri->addWidget(adAlani_, 1);
    adSatiri->addWidget(adDegistir_);
    ic->addLayout(adSatiri);
    dikey->addWidget(icerik);

    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // Together with the same setting on the rename button this leaves the dialog without a default
    // push button, so Enter in the alias field adds the alias and does not also close the dialog.
    kapat->setAutoDefault(false);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);
    dikey->addLayout(alt);

    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(yazimEkle_, &QToolButton::clicked, this, [this] { sessizce(_yazimEkle()); });
    connect(yazim_, &QLineEdit::returnPressed, this, [this] { sessizce(_yazimEkle()); });
    connect(adDegistir_, &QPushButton::clicked, this, [this] { sessizce(_adDegistir()); });
    _ciz();
  }

  // Adds the typed alias to the current name. A name that is not in the list yet is appended and
  // saved first, then the alias map is saved. Blank input or a running save makes it do nothing.
  // On failure the typed text stays in the field and the exception goes on to sessizce().
  QCoro::Task<> _yazimEkle() {
    const QString yeni = yazim_->text().trimmed();
    if (yeni.isEmpty() || mesgul_) co_return;
    // The dialog can be destroyed while a save is awaited; after each await this pointer is tested
    // before a member is touched.
    QPointer<YazimPenceresi> ben(this);
    _mesgul(true);
    try {
      bool var = false;
      for (const QString &a : std::as_const(l_)) var = var || adlarEsit(a, ad_);
      if (!var) {
        l_.append(ad_);
        // The callback is called through a local copy, which lives in the coroutine's frame. Its
        // captures therefore outlast the dialog if that is destroyed during the await.
        auto k = kaydet_;
        if (k) co_await k(l_);
        if (!ben) co_return;
      }
      QMap<QString, QStringList> yeniM = m_;
      QStringList liste;
      // Keeps the first of equal spellings and their order: ["nakit para", "cash"] plus "cash"
      // stays two entries. The comparison is exact, so "Cash" would be added as a third.
      for (const QString &y : m_.value(ad_) + QStringList{yeni})
        if (!liste.contains(y)) liste.append(y);
      yeniM.insert(ad_, liste);
      m_ = yeniM;
      auto yk = yazimKaydet_;
      if (yk) co_await yk(m_);
      if (!ben) co_return;
    } catch (...) {
      if (ben) _mesgul(false);
      throw;
    }
    yazim_->clear();
    _mesgul(false);
  }

  // Removes one alias and saves the map. The parameter is a copy, so it does not depend on the row
  // whose button was pressed, which the redraw replaces. Removing the last alias leaves the name
  // in the map with an empty list.
  QCoro::Task<> _yazimSil(QString yazim) {
    if (mesgul_) co_return;
    QPointer<YazimPenceresi> ben(this);
    QMap<QString, QStringList> yeniM = m_;
    QStringList liste = m_.value(ad_);
    liste.removeOne(yazim);
    yeniM.insert(ad_, liste);
    m_ = yeniM;
    // Comes after m_ has changed, so the redraw it causes already leaves the removed row out while
    // the save runs.
    _mesgul(true);
    try {
      auto yk = yazimKaydet_;
      if (yk) co_await yk(m_);
    } catch (...) {
      if (ben) _mesgul(false);
      throw;
    }
    if (ben) _mesgul(false);
  }

  // Renames the current name in the list, then moves its aliases to the new key. The check against
  // ad_ is exact, so changing just the case counts as a rename.
  QCoro::Task<> _adDegistir() {
    const QString yeni = adAlani_->text().trimmed();
    if (yeni.isEmpty() || yeni == ad_ || mesgul_) co_return;
    QPointer<YazimPenceresi> ben(this);
    _mesgul(true);
    try {
      // A listed name is replaced where it stands: ["Nakit", "Kart"] with "Nakit" renamed to
      // "Peşin" becomes ["Peşin", "Kart"]. A name that was not listed, as when the dialog was
      // opened with an option's label, is appended under its new name.
      if (l_.contains(ad_)) {
        for (QString &a : l_)
          if (a == ad_) a = yeni;
      } else {
        l_.append(yeni);
      }
      auto k = kaydet_;
      if (k) co_await k(l_);
      if (!ben) co_return;
      // Without aliases there is nothing to move, and the second save is skipped.
      if (!m_.value(ad_).isEmpty()) {
        QMap<QString, QStringList> yeniM = m_;
        yeniM.insert(yeni, m_.value(ad_));
        yeniM.remove(ad_);
        m_ = yeniM;
        auto yk = yazimKaydet_;
        if (yk) co_await yk(m_);
        if (!ben) co_return;
      }
    } catch (...) {
      if (ben) _mesgul(false);
      throw;
    }
    // Changed after both saves, because the steps above still look up the list entry and the
    // aliases under the old name. The redraw that follows shows the new one in the title.
    ad_ = yeni;
    _mesgul(false);
  }

 private:
  void _mesgul(bool m) {
    mesgul_ = m;
    _ciz();
  }

  // Redraws what depends on ad_, m_ and mesgul_. It can run from within the click of a row's
  // delete button, so the old rows go through duzeniBosalt(), which defers their deletion.
  void _ciz() {
    setWindowTitle(ad_);
    baslik_->setText(ad_);
    bilesenler::duzeniBosalt(satirDuzeni_);
    for (const QString &y : m_.value(ad_)) {
      auto *satir = new QWidget(satirlar_);
      satir->setObjectName(QStringLiteral("yazimSatiri"));
      satir->setProperty("yazim", y);
      auto *s = new QHBoxLayout(satir);
      s->setContentsMargins(0, 0, 0, 0);
      auto *e = new QLabel(y, satir);
      e->setTextFormat(Qt::PlainText);
      s->addWidget(e, 1);
      auto *sil = new QToolButton(satir);
      sil->setObjectName(QStringLiteral("yazimSil"));
      sil->setText(QStringLiteral("✕"));
      sil->setToolTip(QStringLiteral("Sil"));
      renk::stilVer(sil, QStringLiteral("QToolButton{color:@hataKoyu;font-size:@yaziBaslik;border:none;}"));
      sil->setEnabled(!mesgul_);
      // The alias is captured by value, since the button is pressed long after the loop variable
      // is gone.
      connect(sil, &QToolButton::clicked, this, [this, y] { sessizce(_yazimSil(y)); });
      s->addWidget(sil);
      satirDuzeni_->addWidget(satir);
      // A child created under a parent that is already visible starts hidden, so a row rebuilt
      // while the dialog is open is shown explicitly.
      satir->show();
    }
    // Disabling the button does not stop Enter in the alias field; the mesgul_ check in
    // _yazimEkle() covers that path.
    yazimEkle_->setEnabled(!mesgul_);
    adDegistir_->setEnabled(!mesgul_);
  }

  // The name being edited, which is also its key in m_.
  QString ad_;
  QStringList l_;
  QMap<QString, QStringList> m_;
  std::function<QCoro::Task<>(QStringList)> kaydet_;
  std::function<QCoro::Task<>(QMap<QString, QStringList>)> yazimKaydet_;
  bool mesgul_ = false;
  QLabel *baslik_ = nullptr;
  QWidget *satirlar_ = nullptr;
  QVBoxLayout *satirDuzeni_ = nullptr;
  QLineEdit *yazim_ = nullptr, *adAlani_ = nullptr;
  QToolButton *yazimEkle_ = nullptr;
  QPushButton *adDegistir_ = nullptr;
};

}  // namespace

// Compares without regard to case but does not trim: "Kart" equals "KART", while " Kart" differs.
// Callers that take typed text trim it first.
bool adlarEsit(const QString &a, const QString &b) { return a.toLower() == b.toLower(); }

CokluSecim::CokluSecim(QString baslik, QList<CokluSecimSecenegi> secenekler, QSet<QString> secili,
                       std::function<void(QSet<QString>)> degisti,
                       std::optional<CokluSecimDuzenleme> duzenleme, QWidget *ust)
    : QWidget(ust),
      baslik_(std::move(baslik)),
      secenekler_(std::move(secenekler)),
      secili_(std::move(secili)),
      degisti_(std::move(degisti)),
      duzenleme_(std::move(duzenleme)) {
  setObjectName(QStringLiteral("CokluSecim"));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(0, 0, 0, tema::px(tema::Bosluk::ara));
  dikey->setSpacing(tema::px(tema::Bosluk::dar));

  auto *ustSatir = new QHBoxLayout;
  ustSatir->setSpacing(0);
  baslikEtiketi_ = new QLabel(baslik_, this);
  baslikEtiketi_->setObjectName(QStringLiteral("baslik"));
  baslikEtiketi_->setTextFormat(Qt::PlainText);
  ogeler::rol(baslikEtiketi_, ogeler::Rol::etiket, QStringLiteral("font-size:@yaziKucuk;font-weight:600;"));
  ustSatir->addWidget(baslikEtiketi_, 1);
  // Creates one mode button at the end of the title row. A press on the button of the active mode
  // passes an empty mode and so switches it off. `mod` is copied into the click handler because
  // the handler outlives this call.
  auto modDugmesi = [&](const QString &metin, const char *ad, const QString &mod) {
    auto *d = kucukDugme(metin, this);
    d->setObjectName(QLatin1String(ad));
    ustSatir->addSpacing(4);
    ustSatir->addWidget(d);
    connect(d, &QPushButton::clicked, this, [this, mod] { modSec(_mod == mod ? QString() : mod); });
    return d;
  };
  ekleDugmesi_ = modDugmesi(yazi_tipi::yedekli(QStringLiteral("＋ Ekle"), QStringLiteral("+ Ekle")),
                            "modEkle", QStringLiteral("ekle"));
  duzenleDugmesi_ = modDugmesi(QStringLiteral("▾ Düzenle"), "modDuzenle", QStringLiteral("duzenle"));
  silDugmesi_ = modDugmesi(QStringLiteral("✕ Sil"), "modSil", QStringLiteral("sil"));
  dikey->addLayout(ustSatir);

  bos_ = new QLabel(QStringLiteral("Seçenek yok"), this);
  bos_->setObjectName(QStringLiteral("secenekYok"));
  ogeler::rol(bos_, ogeler::Rol::ikincil, QStringLiteral("font-size:@yaziKucuk;"));
  dikey->addWidget(bos_);

  cipler_ = new QWidget(this);
  akis_ = new ogeler::AkisDuzeni(cipler_, 6);
  dikey->addWidget(cipler_);

  // The new-name field lives as long as the group, so that its text survives
  // the owner's rebuilds; it is only shown in the add mode.
  yeniKutusu_ = new QWidget(cipler_);
  auto *yk = new QHBoxLayout(yeniKutusu_);
  yk->setContentsMargins(0, 0, 0, 0);
  yk->setSpacing(0);
  yeni_ = new QLineEdit(yeniKutusu_);
  yeni_->setObjectName(QStringLiteral("yeniAd"));
  yeni_->setPlaceholderText(QStringLiteral("Yeni ekle"));
  // Field and button fill the box exactly: 156 + 24 = 180, with no margins or spacing.
  yeni_->setFixedWidth(180 - 24);
  yeniEkle_ = new QToolButton(yeniKutusu_);
  yeniEkle_->setObjectName(QStringLiteral("yeniEkle"));
  yeniEkle_->setText(QStringLiteral("+"));
  yeniEkle_->setFixedWidth(24);
  renk::stilVer(yeniEkle_, QStringLiteral("QToolButton{font-size:@yaziIri;border:none;}"));
  yk->addWidget(yeni_);
  yk->addWidget(yeniEkle_);
  yeniKutusu_->setFixedWidth(180);
  connect(yeni_, &QLineEdit::returnPressed, this, [this] { sessizce(_ekle()); });
  connect(yeniEkle_, &QToolButton::clicked, this, [this] { sessizce(_ekle()); });
  _ciz();
}

// Takes the owner's new state and redraws without calling degisti_. The mode and the text in the
// new-name field survive. When editing is no longer offered the mode is cleared, since the chips
// would otherwise stay in an editing mode whose buttons are hidden.
void CokluSecim::ayarla(QList<CokluSecimSecenegi> secenekler, QSet<QString> secili,
                        std::optional<CokluSecimDuzenleme> duzenleme) {
  secenekler_ = std::move(secenekler);
  secili_ = std::move(secili);
  duzenleme_ = std::move(duzenleme);
  if (!duzenleme_) _mod.clear();
  _ciz();
}

void CokluSecim::modSec(const QString &mod) {
  if (!duzenleme_) return;
  // Worked out before _mod is overwritten, so that focus moves to the field on entering the add
  // mode and not when that mode was already on. setFocus() waits until _ciz() has made the field
  // visible.
  const bool ekleyeGecti = mod == QLatin1String("ekle") && _mod != mod;
  _mod = mod;
  _ciz();
  if (ekleyeGecti) yeni_->setFocus();
}

// Gives the position of the first listed name that equals the option's label or its value,
// ignoring case, or -1 when there is none or editing is off. With ["Kart", "Nakit"], an option
// labelled "NAKIT" gives 1.
int CokluSecim::_listede(const CokluSecimSecenegi &s) const {
  if (!duzenleme_) return -1;
  for (int i = 0; i < duzenleme_->liste.size(); ++i) {
    const QString &ad = duzenleme_->liste.at(i);
    if (adlarEsit(ad, s.etiket) || adlarEsit(ad, s.deger)) return i;
  }
  return -1;
}

// Saves the list with the typed name at its end. A blank name or one that is already listed in
// another case ends it without a save, and the text stays. The group's own list is not changed
// here; the new name appears once the owner calls ayarla().
QCoro::Task<> CokluSecim::_ekle() {
  if (!duzenleme_ || mesgul_) co_return;
  const QString ad = yeni_->text().trimmed();
  if (ad.isEmpty()) co_return;
  for (const QString &a : std::as_const(duzenleme_->liste))
    if (adlarEsit(a, ad)) co_return;
  // Callback and new list are taken before the await, because ayarla() can replace duzenleme_
  // while the save runs.
  auto kaydet = duzenleme_->kaydet;
  const QStringList yeniListe = duzenleme_->liste + QStringList{ad};
  QPointer<CokluSecim> ben(this);
  mesgul_ = true;
  try {
    if (kaydet) co_await kaydet(yeniListe);
  } catch (...) {
    if (ben) mesgul_ = false;
    throw;
  }
  if (!ben) co_return;
  mesgul_ = false;
  yeni_->clear();
}

// Asks, then saves the list without the name at `konum`: ["Kart", "Nakit", "Çek"] with 1 becomes
// ["Kart", "Çek"]. An index outside the list is ignored. Name, shortened list and callback are
// fixed before the question, so the index is not used again after the await.
QCoro::Task<> CokluSecim::_sil(int konum) {
  if (!duzenleme_ || konum < 0 || konum >= duzenleme_->liste.size() || mesgul_) co_return;
  const QString ad = duzenleme_->liste.at(konum);
  QStringList yeniListe = duzenleme_->liste;
  yeniListe.removeAt(konum);
  auto kaydet = duzenleme_->kaydet;
  QPointer<CokluSecim> ben(this);
  const bool evet = co_await onayIste(
      this, QStringLiteral("\"") + ad + QStringLiteral("\" listeden silinsin mi? Eski kayıtlar değişmez."),
      QStringLiteral("Evet"), true);
  if (!ben || !evet) co_return;
  mesgul_ = true;
  try {
    if (kaydet) co_await kaydet(yeniListe);
  } catch (...) {
    if (ben) mesgul_ = false;
    throw;
  }
  if (ben) mesgul_ = false;
}

// Opens the alias dialog under the listed spelling of the name, or under the option's label when
// it is not listed. The dialog gets a copy of the editing data, so a later ayarla() does not reach
// it while it is open. No member is used after the await, hence no QPointer.
QCoro::Task<> CokluSecim::_duzenle(CokluSecimSecenegi s) {
  if (!duzenleme_) co_return;
  const int i = _listede(s);
  const QString ad = i >= 0 ? duzenleme_->liste.at(i) : s.etiket;
  // Parented to the window, as the questions are: a rebuild of the owner's
  // page must not take the open dialog with it.
  co_await diyalogBekle(new YazimPenceresi(ad, *duzenleme_, window()));
}

// Brings the whole group in line with the options, the selection, the editing data and the mode.
// Whatever changes one of these calls it afterwards.
void CokluSecim::_ciz() {
  const bool duzenlenir = duzenleme_.has_value();
  const QString marka = QStringLiteral("@marka");
  for (auto [d, mod] :
       {std::pair{ekleDugmesi_, "ekle"}, {duzenleDugmesi_, "duzenle"}, {silDugmesi_, "sil"}}) {
    d->setVisible(duzenlenir);
    const bool etkin = _mod == QLatin1String(mod);
    d->setProperty("etkin", etkin);
    renk::stilVer(
        d, etkin ? doluCss(QLatin1String(mod) == QLatin1String("sil") ? QStringLiteral("@hataKoyu") : marka)
                 : cerceveliCss());
  }
  bos_->setVisible(secenekler_.isEmpty());

  // Chips are rebuilt; the new-name field is kept aside and put back last.
  akis_->removeWidget(yeniKutusu_);
  // Puts every widget still in the layout up for deletion; had the field's box not been taken out
  // first, yeni_ and yeniEkle_ would be left pointing at deleted widgets.
  bilesenler::duzeniBosalt(akis_);
  for (const CokluSecimSecenegi &s : std::as_const(secenekler_)) {
    const int konum = _listede(s);
    auto *cip = kucukDugme(QString(), cipler_);
    cip->setObjectName(QStringLiteral("cip"));
    cip->setProperty("deger", s.deger);
    QString tur = QStringLiteral("secim");
    // In the edit mode an option gets the edit look whether or not it is in the list; _duzenle()
    // copes with both.
    if (_mod == QLatin1String("duzenle")) {
      tur = QStringLiteral("duzenle");
      cip->setText(s.etiket + QStringLiteral(" ▾"));
      renk::stilVer(
          cip,
          QStringLiteral("QPushButton{background:@markaAcik;border:1px solid @markaKenar;border-radius:8px;"
                         "padding:@boslukDar @boslukRahat;}"));
      connect(cip, &QPushButton::clicked, this, [this, s] { sessizce(_duzenle(s)); });
    } else if (_mod == QLatin1String("sil") && konum >= 0) {
      tur = QStringLiteral("sil");
      cip->setText(s.etiket + QStringLiteral(" ✕"));
      renk::stilVer(
          cip,
          QStringLiteral("QPushButton{background:@hataZemin;border:1px solid @hataKenar;border-radius:8px;"
                         "padding:@boslukDar @boslukRahat;}"));
      // The captured position stays valid for the life of this chip, because the list is replaced
      // in ayarla(), which then rebuilds the chips.
      connect(cip, &QPushButton::clicked, this, [this, konum] { sessizce(_sil(konum)); });
    } else {
      const bool secili = secili_.contains(s.deger);
      cip->setText(s.etiket);
      cip->setProperty("secili", secili);
      renk::stilVer(cip,
                    secili ? QStringLiteral("QPushButton{background:%1;color:@markaUstu;border:1px solid %1;"
                                            "border-radius:8px;padding:@boslukDar @boslukRahat;}")
                                 .arg(marka)
                           : QStringLiteral("QPushButton{background:@yuzey;border:1px solid @kenarKoyu;"
                                            "border-radius:8px;padding:@boslukDar @boslukRahat;}"));
      const QString deger = s.deger;
      connect(cip, &QPushButton::clicked, this, [this, deger] {
        // Toggles the value in a copy: {"a", "b"} with a press on "a" reports {"b"}. secili_
        // itself stays as it is, so the chip's look changes when the owner passes the new
        // selection to ayarla().
        QSet<QString> yeni = secili_;
        if (yeni.contains(deger))
          yeni.remove(deger);
        else
          yeni.insert(deger);
        if (degisti_) degisti_(yeni);
      });
    }
    cip->setProperty("tur", tur);
    akis_->addWidget(cip);
    cip->show();
  }
  const bool ekle = _mod == QLatin1String("ekle");
  // Added after the chips so that the field comes last in the flow; outside the add mode it
  // remains in the layout but hidden.
  akis_->addWidget(yeniKutusu_);
  yeniKutusu_->setVisible(ekle);
  // Tells the surrounding layout that the size the chips ask for may have changed.
  cipler_->updateGeometry();
}

}  // namespace bilesenler
