/*
 * Draws the download box and runs the download behind its button as one coroutine on the
 * user-interface thread. The path is fixed: page in the rows of each section, record the export,
 * build the ZIP in a pool thread, ask for a place, write the file in a pool thread. What the box
 * shows comes from four fields (choice, busy, message, error) that ciz() turns into widget state,
 * so a change of them has to be followed by ciz(). The coroutine holds the box by QPointer and
 * tests it after each wait, because the box can be closed while it is suspended.
 */
#include "isletme_ayar/isletme_ayar_verilerimi_indir.h"

#include <unistd.h>

#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QDate>
#include <QFileDialog>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QSaveFile>
#include <QThreadPool>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_yardim.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yardim = isletme_ayar_veriler_yardim;

namespace {

// The check box's row: a press anywhere on it turns the choice over.
class IndirMusteriSatiri : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> tiklandi;

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override {
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The position test lets the user drag off the row to change their mind.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tiklandi) tiklandi();
  }
};

// The entries and the archive, built off the user-interface thread.
QCoro::Task<QByteArray> indirmeZipiArkada(QString firma, QString tarih, bool musteri, QList<Json> satirlar) {
  // QPromise is move-only, while a callable kept in a std::function must be copyable, so the
  // promise is shared.
  auto soz = std::make_shared<QPromise<QByteArray>>();
  QFuture<QByteArray> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, firma, tarih, musteri, satirlar = std::move(satirlar)] {
    try {
      soz->addResult(yardim::zipYap(yardim::indirmeGirdileri(firma, tarih, musteri, satirlar)));
    } catch (...) {
      // An exception leaving a pool thread would end the program. Stored in the promise, it is
      // thrown again at the co_await below; finish() must follow in both cases, or the waiting
      // coroutine never resumes.
      soz->setException(std::current_exception());
    }
    soz->finish();
  });
  QByteArray zip = co_await gelecek;
  co_return zip;
}

// The operating system's save dialog; nothing on cancel.
QCoro::Task<std::optional<QString>> indirmeYeriSor(QWidget *baglam, QString onerilen) {
  auto *d = new QFileDialog(baglam ? baglam->window() : nullptr, QString(), onerilen,
                            QStringLiteral("ZIP (*.zip)"));
  d->setObjectName(QStringLiteral("verileriKaydet"));
  // With this option Qt shows its own widget dialog instead of the platform's.
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  // Completes a name typed without an extension: "yedek" becomes "yedek.zip".
  d->setDefaultSuffix(QStringLiteral("zip"));
  d->selectFile(onerilen);
  // The choice is kept outside the dialog, so nothing after the wait has to read from d.
  auto secilen = std::make_shared<QStringList>();
  QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (sonuc != QDialog::Accepted || secilen->isEmpty() || secilen->first().isEmpty()) co_return std::nullopt;
  co_return secilen->first();
}

// Into a temporary file beside the chosen one, made durable, then renamed
// over it: a failed write leaves neither a cut archive nor a lost earlier file.
void indirmeyiKaydet(const QString &yol, const QByteArray &veri) {
  QSaveFile f(yol);
  // The order matters: flush() hands Qt's buffer to the kernel, fsync() can only make durable what
  // is already there, and commit() renames last. A short write counts as a failure, and the first
  // failing step skips the rest, so an incomplete file is never renamed.
  const bool tamam = f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size() && f.flush() &&
                     ::fsync(f.handle()) == 0 && f.commit();
  if (!tamam) {
    f.cancelWriting();
    throw std::runtime_error((QStringLiteral("Dosya yazılamadı: ") + yol).toStdString());
  }
}

// The write and its sync in a worker: a download of some megabytes waited
// on the disk on the user-interface thread.
QCoro::Task<> indirmeyiArkadaKaydet(QString yol, QByteArray veri) {
  auto soz = std::make_shared<QPromise<void>>();
  QFuture<void> gelecek = soz->future();
  soz->start();
  QThreadPool::globalInstance()->start([soz, yol, veri = std::move(veri)]() mutable {
    try {
      indirmeyiKaydet(yol, veri);
    } catch (...) {
      soz->setException(std::current_exception());
    }
    // Drops this task's hold on the archive before the waiting side wakes.
    veri = QByteArray();
    soz->finish();
  });
  co_await gelecek;
  // A void future keeps its failure until it is asked for.
  gelecek.waitForFinished();
}

}  // namespace

VerilerimiIndirKutusu::VerilerimiIndirKutusu(QString kod, QString ad, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ad_(std::move(ad)) {
  setObjectName(QStringLiteral("VerilerimiIndirKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  auto *kart = new isletme_ayar_veriler::Kart(20, std::nullopt, this);
  y->addWidget(kart);
  kart->ekle(isletme_ayar_veriler::yazi(QStringLiteral("Verilerimi indir"), kart,
                                        QStringLiteral("font-size:18px;font-weight:bold;")));
  kart->ekle(isletme_ayar_veriler::yazi(
      QStringLiteral("Bütün geçmişiniz tek dosyada: paketler, mesailer, tahsilatlar, kuryeler, ürünler, "
                     "site ve ayarlar. Başka bir sisteme geçerken ya da yedek için kullanabilirsiniz "
                     "(Excel'de açılan CSV dosyaları ve tam JSON)."),
      kart, ogeler::Rol::orta, {}));
  auto *satir = new IndirMusteriSatiri(kart);
  satir->setObjectName(QStringLiteral("musteriSatiri"));
  satir->setCursor(Qt::PointingHandCursor);
  auto *sh = new QHBoxLayout(satir);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->setSpacing(4);
  musteriKutusu_ = new QCheckBox(satir);
  musteriKutusu_->setObjectName(QStringLiteral("musteri"));
  musteriKutusu_->setFixedSize(28, 24);
  sh->addWidget(musteriKutusu_, 0, Qt::AlignTop);
  auto *iki = new QVBoxLayout;
  iki->setSpacing(0);
  for (QLabel *l :
       {isletme_ayar_veriler::yazi(QStringLiteral("Müşteri bilgilerini de ekle (ad, telefon, adres)"), satir),
        isletme_ayar_veriler::yazi(
            QStringLiteral("Kişisel veridir: dosyayı güvenli saklayın, yalnız yetkili kişilerle paylaşın."),
            satir, ogeler::Rol::uyari, QStringLiteral("font-size:12px;"))}) {
    // The row takes the press, not its texts.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    iki->addWidget(l);
  }
  sh->addLayout(iki, 1);
  kart->ekle(satir);
  indir_ = isletme_ayar_veriler::dugme(
      QStringLiteral("Verilerimi indir"), [this] { indir(); }, true, kart);
  indir_->setObjectName(QStringLiteral("indir"));
  kart->duzen()->addWidget(indir_, 0, Qt::AlignLeft);
  mesajEtiketi_ = isletme_ayar_veriler::yazi(QString(), kart, ogeler::Rol::orta, {});
  mesajEtiketi_->setObjectName(QStringLiteral("mesaj"));
  kart->ekle(mesajEtiketi_);
  hataEtiketi_ = isletme_ayar_veriler::yazi(QString(), kart, ogeler::Rol::hata, {});
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  kart->ekle(hataEtiketi_);
  // ciz() sets the box to the value it already has, which emits no second toggled(), so this does
  // not loop.
  connect(musteriKutusu_, &QCheckBox::toggled, this, [this](bool v) {
    musteri_ = v;
    ciz();
  });
  // Goes through the check box rather than musteri_, so a press on the row and one on the box take
  // the same path.
  satir->tiklandi = [this] { musteriKutusu_->setChecked(!musteriKutusu_->isChecked()); };
  ciz();
}

void VerilerimiIndirKutusu::ciz() {
  musteriKutusu_->setChecked(musteri_);
  indir_->setText(mesgul_ ? QStringLiteral("Hazırlanıyor…") : QStringLiteral("Verilerimi indir"));
  indir_->setEnabled(!mesgul_);
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  Q_EMIT cizildi();
}

// Started by the button and not awaited, so failures have to end up in hata_ here. The disabled
// button and the test of mesgul_ keep a second download from starting beside the first.
QCoro::Task<> VerilerimiIndirKutusu::indir() {
  if (mesgul_) co_return;
  QPointer<VerilerimiIndirKutusu> ben(this);
  // Copied before the first wait: the check box stays usable during the download, and a change
  // halfway must not mix pages with and without customer data.
  const bool musteri = musteri_;
  const QString kod = kod_, ad = ad_;
  mesgul_ = true;
  hata_.clear();
  ciz();
  try {
    // Each section's rows in the order of the sections, each moved in once
    // read, never copied.
    const QList<yardim::Bolum> &bolumler = yardim::bolumler();
    QList<Json> satirlar;
    satirlar.reserve(bolumler.size());
    qsizetype paket = 0, mesai = 0, kurye = 0;
    for (const yardim::Bolum &b : bolumler) {
      Json l = Json::array();
      std::optional<QString> sonra;
      const QString bolum = QString::fromUtf8(b.anahtar);
      // Follows the backend's cursor: the first request has none, each page names the next, and a
      // page without one ends the section. With pages of 500, 500 and 120 rows the message shows
      // 0, 500 and 1000, and l ends with 1120. An empty section still costs one request.
      while (true) {
        mesaj_ = QString::fromUtf8(b.etiket) + QStringLiteral(" hazırlanıyor… (") +
                 QString::number(l.size()) + QStringLiteral(")");
        ciz();
        isletme_ayar_arka::DisaAktarmaSayfasi sayfa =
            co_await isletme_ayar_arka::disaAktarmaSayfasi(kod, bolum, musteri, sonra);
        // Closed meanwhile: the download ends here and nothing is saved.
        if (!ben) co_return;
        // The rows are moved over, not copied.
        for (Json &s : sayfa.satirlar) l.push_back(std::move(s));
        if (!sayfa.sonraki) break;
        sonra = sayfa.sonraki;
      }
      // Taken before l is moved away. Three of the sections are counted for the closing message.
      const qsizetype n = qsizetype(l.size());
      if (bolum == QLatin1String("paketler"))
        paket = n;
      else if (bolum == QLatin1String("mesailer"))
        mesai = n;
      else if (bolum == QLatin1String("kuryeler"))
        kurye = n;
      satirlar.append(std::move(l));
    }
    // Runs once all rows are read and before the archive exists: a failure here ends the download
    // without a file, and a save dialog cancelled later does not undo it.
    co_await isletme_ayar_arka::disaAktarmaKaydi(kod, musteri);
    if (!ben) co_return;
    const QString tarih = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QByteArray zip = co_await indirmeZipiArkada(ad, tarih, musteri, std::move(satirlar));
    if (!ben) co_return;
    const QString onerilen = QStringLiteral("korde-lani-verileri-") + tarih + QStringLiteral(".zip");
    const std::optional<QString> yol = co_await indirmeYeriSor(this, onerilen);
    if (!ben) co_return;
    // Cancelling is no failure: the progress text goes and no error appears.
    if (!yol) {
      mesaj_.clear();
    } else {
      co_await indirmeyiArkadaKaydet(*yol, zip);
      if (!ben) co_return;
      mesaj_ = QStringLiteral("İndirildi: ") + QString::number(paket) + QStringLiteral(" paket, ") +
               QString::number(mesai) + QStringLiteral(" mesai, ") + QString::number(kurye) +
               QStringLiteral(" kurye. (") + *yol + QStringLiteral(")");
    }
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    if (hata_.isEmpty()) hata_ = QStringLiteral("İndirilemedi.");
    // Otherwise the last progress line would stay beside the error.
    mesaj_.clear();
  }
  // Success, cancel and failure all meet here while the box lives, so the button is enabled again
  // in each case.
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}
