/*
 * Searches a business's customers through a backend call and offers the matches in a floating list
 * under a name field. An edit informs the host, hides the old rows and restarts a one-shot timer;
 * when that fires, a coroutine searches and shows its answer if it still fits the field. A counter
 * raised by typing and by choosing marks running searches as outdated, and a shared flag tells a
 * resumed search whether the widget still exists. Two free functions compare a typed phone and
 * address with a record, ignoring how the phone is written.
 */
#include "ortak/siparis/siparis_musteri.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/renk.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace siparis_musteri {

QCoro::Task<QList<Json>> musteriAra(QString kod, QString q, int n) {
  QList<Json> sonuc;
  try {
    Json istek = Json::object();
    istek["f"] = json::ss(kod);
    istek["q"] = json::ss(q);
    istek["n"] = n;
    const Json cevap = co_await Agac::rpc(QStringLiteral("musteri_ara"), istek);
    if (cevap.is_array())
      for (const auto &e : cevap)
        if (e.is_object()) sonuc << e;
  } catch (...) {
    // A failure gives no customers at all, even if some were already collected.
    sonuc.clear();
  }
  co_return sonuc;
}

// Both "+90 500 000 00 00" and "0500 000 00 00" end as "5000000000". The prefix goes only if
// exactly ten digits starting with 5 follow it, so a number such as "0212..." keeps its 0.
QString rakam(const QString &telefon) {
  static const QRegularExpression rakamDisi(QStringLiteral("\\D"));
  static const QRegularExpression onEk(QStringLiteral("^(90|0)(?=5\\d{9}$)"));
  QString r = telefon;
  r.remove(rakamDisi);
  // "\D" with Unicode digits off keeps only 0-9; other scripts' digits go too.
  QString ascii;
  for (const QChar c : r)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ascii += c;
  const auto m = onEk.match(ascii);
  if (m.hasMatch()) ascii.remove(0, m.capturedLength());
  return ascii;
}

bool kayittanFarkli(const Json &kayit, const QString &telefon, const QString &adres) {
  // Both sides are reduced to comparable digits first, so a different spacing or country prefix
  // does not count as a change.
  if (rakam(deger::metinHali(json::uye(kayit, "telefon"))) != rakam(telefon)) return true;
  return deger::metinHali(json::uye(kayit, "adres")).trimmed() != adres.trimmed();
}

}  // namespace siparis_musteri

MusteriAdKutusu::MusteriAdKutusu(QString kod, QString ipucu, std::function<void(const Json &)> secildi,
                                 std::function<void(const QString &)> degisti, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), secildi_(std::move(secildi)), degisti_(std::move(degisti)) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  alan_ = new QLineEdit(this);
  alan_->setPlaceholderText(ipucu);
  d->addWidget(alan_);
  liste_ = new QListWidget(this);
  // As a window of its own the list can reach beyond the form's edges, and without focus it leaves
  // the cursor in the name field while the user types on.
  liste_->setWindowFlags(Qt::ToolTip);
  liste_->setFocusPolicy(Qt::NoFocus);
  liste_->setMaximumSize(340, 300);
  liste_->setWordWrap(false);
  renk::stilVer(liste_, QStringLiteral("QListWidget{background:@yuzey;border:1px solid @kenar;border-radius:8px;}"
                                       "QListWidget::item{padding:8px 12px;}"));
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setSingleShot(true);
  zamanlayici_->setInterval(200);
  connect(zamanlayici_, &QTimer::timeout, this, &MusteriAdKutusu::ara);
  connect(alan_, &QLineEdit::textEdited, this, &MusteriAdKutusu::yazildi);
  connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem *o) { oneriSec(liste_->row(o)); });
  alan_->installEventFilter(this);
}

MusteriAdKutusu::~MusteriAdKutusu() {
  *canli_ = false;
  // The flag is lowered first, for a search that is still waiting holds its own copy of the
  // pointer. Deleting the list also cancels a delayed hide, whose timer has the list as its
  // context.
  delete liste_;
  liste_ = nullptr;
}

void MusteriAdKutusu::beklemeAyarla(int ms) { zamanlayici_->setInterval(ms); }

void MusteriAdKutusu::yazildi(const QString &metin) {
  if (degisti_) degisti_(metin);
  ++sira_;  // an answer for an older text is dropped
  goster({});
  if (metin.trimmed().isEmpty()) {
    zamanlayici_->stop();
    return;
  }
  // Starting a running timer begins its wait again, so a quick run of keystrokes leads to one
  // search.
  zamanlayici_->start();
}

void MusteriAdKutusu::ara() {
  const QString sorgu = alan_->text().trimmed();
  if (sorgu.isEmpty()) return;
  aramaYap(sorgu, sira_);
}

QCoro::Task<> MusteriAdKutusu::aramaYap(QString sorgu, quint64 sira) {
  auto canli = canli_;
  const QString kod = kod_;
  const auto kayitlar = co_await siparis_musteri::musteriAra(kod, sorgu, 5);
  // The flag must be tested first: after the wait the widget may be gone, and the other two tests
  // read its members. The text is compared as well because a text set by the host does not raise
  // the counter.
  if (!*canli || sira != sira_ || alan_->text().trimmed() != sorgu) co_return;
  goster(kayitlar);
  Q_EMIT onerilerGeldi();
}

// Row i of the list belongs to entry i of the kept records; choosing a row relies on this, so both
// are replaced together.
void MusteriAdKutusu::goster(const QList<Json> &kayitlar) {
  kayitlar_ = kayitlar;
  liste_->clear();
  if (kayitlar.isEmpty()) {
    liste_->hide();
    return;
  }
  for (const auto &k : kayitlar) {
    const auto ad = deger::doluYazi(json::uye(k, "ad"));
    QString satir = ad.value_or(QStringLiteral("Adsız"));
    const QString tel = deger::metinHali(json::uye(k, "telefon"));
    if (!tel.isEmpty()) satir += QStringLiteral("  ") + tel;
    if (json::dogruMu(k, "bagli")) satir += QStringLiteral(" · sistemde");
    const QString adres = deger::metinHali(json::uye(k, "adres"));
    if (!adres.isEmpty()) satir += QLatin1Char('\n') + adres;
    const QString notu = deger::metinHali(json::uye(k, "notu"));
    if (!notu.isEmpty()) satir += QStringLiteral("\n📝 ") + notu;
    liste_->addItem(satir);
  }
  if (isVisible()) {
    liste_->move(alan_->mapToGlobal(QPoint(0, alan_->height())));
    // The width follows the field between 240 and 340: a field of 180 gives 240, one of 500 gives
    // 340. The height takes the first row's height for each row, so 5 rows of 50 need 258.
    liste_->resize(std::min(340, std::max(alan_->width(), 240)), std::min(300, liste_->sizeHintForRow(0) * int(kayitlar.size()) + 8));
    liste_->show();
  }
}

void MusteriAdKutusu::oneriSec(int sira) {
  if (sira < 0 || sira >= kayitlar_.size()) return;
  // A copy is needed, since hiding the list below empties the records before the host receives
  // this one.
  const Json kayit = kayitlar_.at(sira);
  alan_->setText(deger::metinHali(json::uye(kayit, "ad")));
  ++sira_;
  goster({});
  if (secildi_) secildi_(kayit);
}

bool MusteriAdKutusu::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == alan_ && olay->type() == QEvent::FocusOut) {
    // The short delay lets a click on a suggestion reach the list before it is hidden.
    QTimer::singleShot(150, liste_, [l = QPointer<QListWidget>(liste_)] {
      if (l) l->hide();
    });
  }
  return QWidget::eventFilter(nesne, olay);
}
