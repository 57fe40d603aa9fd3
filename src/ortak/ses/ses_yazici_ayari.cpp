/*
 * Shows the receipt printer's state and lets the user change the settings kept for it. Data goes
 * round in one direction: _oku copies settings and printer state into the members, _ciz pushes the
 * members into the controls, and a control's signal saves its own field through fisAyariKaydet
 * without touching the members. The timer and fisAyariDegisti both start a new read, which brings
 * the stored values back. Print results arrive separately through _sonuc. The flag doluyor_ tells
 * a user's change from a refill by _ciz.
 */
#include "ortak/ses/ses_yazici_ayari.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/metin.h"

namespace {

// The first string of a pair is the stored value, the second the label shown. _ciz finds the entry
// by comparing the first with yol_, so a renamed value would no longer match a setting saved
// before.
const char *const kYollar[][2] = {
    {"otomatik", "Otomatik (fiş yazıcısına doğrudan, öbürlerine sürücüyle)"},
    {"escpos", "Fiş yazıcısı (ESC/POS, doğrudan; keser)"},
    {"surucu", "Windows sürücüsüyle"},
};

}  // namespace

// The total is written out, not summed: 1 × 10 gives the 10 in "toplam", so a changed line needs a
// changed total.
Json FisYaziciAyari::denemeFisi() {
  return Json::parse(R"({"id": 0, "kaynak": "Deneme fişi",
                         "kalemler": [{"ad": "Ürün", "adet": 1, "fiyat": 10}], "toplam": 10})");
}

FisYaziciAyari::FisYaziciAyari(QWidget *ust, std::chrono::milliseconds yenileme) : QWidget(ust) {
  auto *sutun = new QVBoxLayout(this);
  sutun->setContentsMargins(0, 0, 0, 0);
  sutun->setSpacing(0);
  sutun->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  kutu_ = new QFrame(this);
  kutu_->setObjectName(QStringLiteral("yaziciKutusu"));
  ogeler::rol(kutu_, ogeler::Rol::kutuCerceveli, QStringLiteral("#yaziciKutusu { border-radius: 8px; }"));
  auto *kutuSutun = new QVBoxLayout(kutu_);
  kutuSutun->setContentsMargins(10, 8, 10, 8);
  kutuSutun->setSpacing(6);
  durumYazisi_ = new QLabel(kutu_);
  durumYazisi_->setObjectName(QStringLiteral("durum"));
  durumYazisi_->setWordWrap(true);
  yazicilar_ = new QComboBox(kutu_);
  yazicilar_->setObjectName(QStringLiteral("yazicilar"));
  // Long printer names are cut with an ellipsis instead of widening the section.
  yazicilar_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  yazicilar_->setMinimumContentsLength(12);
  yazicilar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The printers' place in the settings of the system the program runs on.
  ipucu_ = new QLabel(QStringLiteral("Fiş yazıcısını USB ile takın ve ") +
                          metin::sistemAyarYolu(metin::SistemAyari::yazicilar) +
                          QStringLiteral("'da görünmesini bekleyin; sonra burada seçin."),
                      kutu_);
  ipucu_->setObjectName(QStringLiteral("ipucu"));
  ipucu_->setWordWrap(true);
  ogeler::rol(ipucu_, ogeler::Rol::ikincil, QStringLiteral("font-size: small;"));
  hataYazisi_ = new QLabel(kutu_);
  hataYazisi_->setObjectName(QStringLiteral("sonHata"));
  hataYazisi_->setWordWrap(true);
  ogeler::rol(hataYazisi_, ogeler::Rol::hataKoyu, QStringLiteral("font-weight: 600;"));
  kutuSutun->addWidget(durumYazisi_);
  kutuSutun->addWidget(yazicilar_);
  kutuSutun->addWidget(ipucu_);
  kutuSutun->addWidget(hataYazisi_);
  sutun->addWidget(kutu_);
  sutun->addSpacing(8);

  auto *yolSatiri = new QHBoxLayout;
  yolSatiri->setSpacing(0);
  yolSatiri->addWidget(new QLabel(QStringLiteral("Basma yolu "), this));
  yollar_ = new QComboBox(this);
  yollar_->setObjectName(QStringLiteral("yol"));
  // Filled before the signal is connected: the first addItem moves the current index from -1 to 0,
  // which would otherwise be saved as a choice.
  for (const auto &y : kYollar) yollar_->addItem(QString::fromUtf8(y[1]), QString::fromUtf8(y[0]));
  yollar_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  yollar_->setMinimumContentsLength(12);
  yolSatiri->addWidget(yollar_, 1);
  sutun->addLayout(yolSatiri);

  ayarlar_ = new QWidget(this);
  auto *ayarSutun = new QVBoxLayout(ayarlar_);
  ayarSutun->setContentsMargins(0, 6, 0, 0);
  ayarSutun->setSpacing(2);
  auto *genislikSatiri = new QHBoxLayout;
  dar_ = new QRadioButton(QStringLiteral("58 mm"), ayarlar_);
  dar_->setObjectName(QStringLiteral("genislik58"));
  genis_ = new QRadioButton(QStringLiteral("80 mm"), ayarlar_);
  genis_->setObjectName(QStringLiteral("genislik80"));
  genislik_ = new QButtonGroup(this);
  // The button ids are the widths in millimetres, so idClicked delivers the value to store.
  genislik_->addButton(dar_, 58);
  genislik_->addButton(genis_, 80);
  genislikSatiri->addWidget(dar_);
  genislikSatiri->addWidget(genis_);
  genislikSatiri->addStretch(1);
  ayarSutun->addLayout(genislikSatiri);
  otomatik_ = new QCheckBox(QStringLiteral("Siparişte otomatik fiş"), ayarlar_);
  otomatik_->setObjectName(QStringLiteral("otomatik"));
  cekmece_ = new QCheckBox(QStringLiteral("Nakitte para çekmecesini aç"), ayarlar_);
  cekmece_->setObjectName(QStringLiteral("cekmece"));
  ayarSutun->addWidget(otomatik_);
  ayarSutun->addWidget(cekmece_);
  deneme_ = new QPushButton(QStringLiteral("Deneme fişi"), ayarlar_);
  deneme_->setObjectName(QStringLiteral("deneme"));
  ayarSutun->addWidget(deneme_, 0, Qt::AlignLeft);
  sutun->addWidget(ayarlar_);

  // The default printer's entry carries no item data, so an invalid QVariant asks for the stored
  // name to be removed. Index -1 means an emptied list, not a choice.
  connect(yazicilar_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (doluyor_ || i < 0) return;
    fis::FisAyariDegisikligi d;
    const QVariant v = yazicilar_->itemData(i);
    if (v.isValid())
      d.yazici = v.toString();
    else
      d.yaziciSil = true;  // the system's default printer is used
    fis::fisAyariKaydet(d);
  });
  connect(yollar_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (doluyor_ || i < 0) return;
    fis::FisAyariDegisikligi d;
    d.yol = yollar_->itemData(i).toString();
    fis::fisAyariKaydet(d);
  });
  connect(genislik_, &QButtonGroup::idClicked, this, [this](int id) {
    if (doluyor_) return;
    fis::FisAyariDegisikligi d;
    // Any id but 58 is stored as 80, matching _ciz, which checks the 80 mm button for every width
    // other than 58.
    d.genislik = id == 58 ? 58 : 80;
    fis::fisAyariKaydet(d);
  });
  // Unlike idClicked, toggled is also emitted by setChecked, so the doluyor_ guard is what keeps
  // _ciz from saving here.
  connect(otomatik_, &QCheckBox::toggled, this, [this](bool acik) {
    if (doluyor_) return;
    fis::FisAyariDegisikligi d;
    d.otomatik = acik;
    fis::fisAyariKaydet(d);
  });
  connect(cekmece_, &QCheckBox::toggled, this, [this](bool acik) {
    if (doluyor_) return;
    fis::FisAyariDegisikligi d;
    d.cekmece = acik;
    fis::fisAyariKaydet(d);
  });
  connect(deneme_, &QPushButton::clicked, this, &FisYaziciAyari::_denemeYazdir);
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, &FisYaziciAyari::_ciz);

  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yenileme);
  // The returned task is dropped on purpose of no one waiting for it; the coroutine still runs to
  // its end and handles its own exceptions.
  connect(zamanlayici_, &QTimer::timeout, this, [this] { _oku(); });
  connect(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisAyariDegisti, this, [this] { _oku(); });
  connect(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti, this, &FisYaziciAyari::_sonuc);
  zamanlayici_->start();
  // The first draw shows the searching text, since yuklendi_ is still false; _oku replaces it once
  // the printer state is there.
  _ciz();
  _oku();
}

// Reads can overlap, so each takes a number and only the newest may store its result. If read 4 is
// waiting when a settings change starts read 5, read 4 resumes, finds okumaNo_ at 5 and ends
// without storing its older settings.
QCoro::Task<> FisYaziciAyari::_oku() {
  QPointer<FisYaziciAyari> bu(this);
  const quint64 no = ++okumaNo_;
  try {
    const fis::FisAyari ayar = fis::fisAyari();
    const QString yol = fis::fisYolu();
    const fis::YaziciDurumu durum = co_await fis::yaziciDurumu();
    // The section may be deleted during the wait. The pointer must be tested first, because
    // okumaNo_ is a member and cannot be read once the widget is gone.
    if (!bu || no != okumaNo_) co_return;
    // The members change only after all three reads have succeeded, so an exception leaves the
    // previous set whole.
    ayar_ = ayar;
    yol_ = yol;
    durum_ = durum;
    yuklendi_ = true;
    _ciz();
  } catch (...) {
    // Keeps what it showed; the next tick tries again.
  }
}

// Without a result nothing changes and the test button stays as it was. A success clears an
// earlier failure, and a failure without a text gets a general one.
void FisYaziciAyari::_sonuc() {
  const auto &s = fis::FisOlaylari::ortak().sonuc();
  if (!s) return;
  yazdiriliyor_ = false;
  if (s->tamam)
    sonHata_.reset();
  else
    sonHata_ = s->hata.value_or(QStringLiteral("Yazılamadı"));
  _ciz();
}

void FisYaziciAyari::_denemeYazdir() {
  // Needs the settings to have been read once, and ignores further clicks until _sonuc has taken
  // in a result and reset yazdiriliyor_.
  if (yazdiriliyor_ || !ayar_) return;
  yazdiriliyor_ = true;
  _ciz();
  // The stored width, not the one last shown: a width chosen a moment ago is
  // saved at once, while the section's re-read may still be running.
  fis::fisYazdir(denemeFisi(), QStringLiteral("Deneme"), fis::fisAyari().genislik);
}

void FisYaziciAyari::_ciz() {
  // Stays true until the last line, because clear, addItem, setCurrentIndex and setChecked emit
  // the same signals as the user's input. An early return in between would leave it set, and later
  // choices would not be saved.
  doluyor_ = true;
  if (!yuklendi_) {
    durumYazisi_->setText(QStringLiteral("Yazıcı aranıyor…"));
    ogeler::rol(durumYazisi_, ogeler::Rol::ikincil, QStringLiteral("font-size: small;"));
    yazicilar_->hide();
    ipucu_->hide();
  } else if (!durum_) {
    // A read has finished here, but it gave no printer state.
    durumYazisi_->setText(QStringLiteral("Yazıcı görülemiyor."));
    ogeler::rol(durumYazisi_, ogeler::Rol::metin, QString());
    yazicilar_->hide();
    ipucu_->hide();
  } else {
    // Ready needs both the flag and a printer name; a name alone means not ready, and no name
    // means not found, whatever the flag says.
    if (durum_->hazir && durum_->yazici) {
      durumYazisi_->setText(QStringLiteral("✓ ") + *durum_->yazici +
                            QStringLiteral(" hazır (pencere çıkmadan basar)"));
      ogeler::rol(durumYazisi_, ogeler::Rol::basariKoyu, QString());
    } else if (durum_->yazici) {
      durumYazisi_->setText(*durum_->yazici + QStringLiteral(" hazır değil: kapalı ya da bağlı değil"));
      ogeler::rol(durumYazisi_, ogeler::Rol::hataKoyu, QStringLiteral("font-weight: 600;"));
    } else {
      durumYazisi_->setText(QStringLiteral("Yazıcı bulunamadı"));
      ogeler::rol(durumYazisi_, ogeler::Rol::hataKoyu, QStringLiteral("font-weight: 600;"));
    }
    if (!durum_->yazicilar.isEmpty()) {
      // Refilled only when the list changed, so that the periodic re-read
      // does not close a drop-down the user has open.
      QStringList olan;
      // Starts at 1 because entry 0 is the default printer, which has no data. With entries
      // default, A, B the list is A, B; if the new list is the same, nothing is refilled.
      for (int i = 1; i < yazicilar_->count(); ++i) olan << yazicilar_->itemData(i).toString();
      if (olan != durum_->yazicilar || yazicilar_->count() == 0) {
        yazicilar_->clear();
        yazicilar_->addItem(QStringLiteral("Varsayılan yazıcı"));
        for (const QString &ad : durum_->yazicilar) {
          yazicilar_->addItem(ad, ad);
          // The tooltip gives the full name where the narrow box cuts it.
          yazicilar_->setItemData(yazicilar_->count() - 1, ad, Qt::ToolTipRole);
        }
      }
      // findData gives -1 for a stored printer that is not in the list; max turns this into 0, so
      // the default entry is shown while the stored name stays unchanged.
      const int secili = ayar_ && ayar_->yazici ? std::max(0, yazicilar_->findData(*ayar_->yazici)) : 0;
      if (yazicilar_->currentIndex() != secili) yazicilar_->setCurrentIndex(secili);
      yazicilar_->show();
      ipucu_->hide();
    } else {
      yazicilar_->hide();
      ipucu_->show();
    }
  }
  // Set outside the branches above, so a failed print stays visible in every printer state.
  hataYazisi_->setVisible(sonHata_.has_value());
  if (sonHata_) hataYazisi_->setText(QStringLiteral("Son fiş basılamadı: ") + *sonHata_);

  // A path missing from kYollar matches no entry and leaves the selection as it was.
  for (int i = 0; i < yollar_->count(); ++i)
    if (yollar_->itemData(i).toString() == yol_) yollar_->setCurrentIndex(i);

  ayarlar_->setVisible(ayar_.has_value());
  if (ayar_) {
    (ayar_->genislik == 58 ? dar_ : genis_)->setChecked(true);
    otomatik_->setChecked(ayar_->otomatik);
    cekmece_->setChecked(ayar_->cekmece);
  }
  ogeler::rol(deneme_, ogeler::Rol::saydamMarkaCizgi,
              QStringLiteral("QPushButton { border-radius: 6px; padding: 6px 14px; }"));
  deneme_->setText(yazdiriliyor_ ? QStringLiteral("Yazdırılıyor…") : QStringLiteral("Deneme fişi"));
  deneme_->setEnabled(!yazdiriliyor_);
  doluyor_ = false;
}
