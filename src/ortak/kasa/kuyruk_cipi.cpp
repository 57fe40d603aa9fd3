/*
 * Shows the offline queue's state as two chips and a dialog, all fed by one shared source,
 * `kuyrukDurumu()`. Its `degisti` signal makes the chip row and an open list each redraw from the
 * current value, so neither passes data to the other. A click on the waiting chip starts a send; a
 * click on the refused chip opens the dialog, whose delete buttons act on the queue. The clicks
 * themselves redraw nothing: what they change shows once the queue publishes again.
 */
#include "ortak/kasa/kuyruk_cipi.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "veri/cevrimdisi_kuyruk.h"

namespace {

// The rows of the refused operations, rebuilt at every published state.
class HataliListesi : public QWidget {
 public:
  explicit HataliListesi(QWidget *ust) : QWidget(ust) {
    dikey_ = new QVBoxLayout(this);
    dikey_->setContentsMargins(0, 0, 0, 0);
    // The list is the context object, so the connection ends with it and a later queue state
    // cannot reach a list whose dialog is gone.
    connect(&cevrimdisi_kuyruk::kuyrukDurumu(), &cevrimdisi_kuyruk::KuyrukDurumu::degisti, this,
            [this] { ciz(); });
    // The signal tells only of later changes, so the rows that stand now are drawn here.
    ciz();
  }

 private:
  // Empties the layout before it fills it again, so nothing kept in a row widget outlasts a queue
  // change; what must last belongs in the queue's record.
  void ciz() {
    bilesenler::duzeniBosalt(dikey_);
    for (const Json &kayit : cevrimdisi_kuyruk::kuyrukDurumu().deger().hatali) {
      const cevrimdisi_kuyruk::HataliKayit k = cevrimdisi_kuyruk::hataliKayit(kayit);
      auto *satir = new QWidget(this);
      satir->setObjectName(QStringLiteral("hataliSatir"));
      auto *yatay = new QHBoxLayout(satir);
      yatay->setContentsMargins(0, 4, 0, 4);
      auto *metinler = new QVBoxLayout;
      auto *baslik = new QLabel(k.no + QStringLiteral(" · ") + k.ozet, satir);
      baslik->setObjectName(QStringLiteral("baslik"));
      // The text comes from the record; with automatic detection a label would render anything
      // that looks like markup.
      baslik->setTextFormat(Qt::PlainText);
      auto *alt = new QLabel(k.hata, satir);
      alt->setObjectName(QStringLiteral("hata"));
      alt->setTextFormat(Qt::PlainText);
      alt->setWordWrap(true);
      ogeler::rol(alt, ogeler::Rol::hataKoyu, QStringLiteral("font-size:12px;"));
      metinler->addWidget(baslik);
      metinler->addWidget(alt);
      yatay->addLayout(metinler, 1);
      auto *sil = new QToolButton(satir);
      sil->setObjectName(QStringLiteral("sil"));
      sil->setText(QStringLiteral("🗑"));
      sil->setToolTip(QStringLiteral("Sil"));
      // The click comes long after this pass of the loop, when `k` is gone, so the handler holds
      // its own copy of the id.
      const QString id = k.id;
      connect(sil, &QToolButton::clicked, this, [this, id] {
        // A delete that fails leaves the row; the queue reports its own failures.
        bilesenler::arkada(cevrimdisi_kuyruk::hataliKaydiSil(id), this, [] {});
      });
      yatay->addWidget(sil);
      dikey_->addWidget(satir);
    }
  }
  QVBoxLayout *dikey_ = nullptr;
};

QPushButton *kuyrukCipi(const QString &ad, ogeler::Rol rol, QWidget *ust) {
  auto *b = new QPushButton(ust);
  b->setObjectName(ad);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, rol, QStringLiteral("QPushButton{border-radius:14px;padding:4px 12px;}"));
  return b;
}

}  // namespace

KuyrukCipi::KuyrukCipi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("kuyrukCipi"));
  auto *yatay = new KasaAkisDuzeni(this, 8, 4);
  yatay->setContentsMargins(0, 0, 0, 8);
  bekleyen_ = kuyrukCipi(QStringLiteral("bekleyenCip"), ogeler::Rol::uyariKutusu, this);
  hatali_ = kuyrukCipi(QStringLiteral("hataliCip"), ogeler::Rol::hataKutusu, this);
  yatay->addWidget(bekleyen_);
  yatay->addWidget(hatali_);
  connect(bekleyen_, &QPushButton::clicked, this,
          [this] { bilesenler::arkada(cevrimdisi_kuyruk::kuyruguGonder(), this); });
  connect(hatali_, &QPushButton::clicked, this, [this] { hatalilar(); });
  connect(&cevrimdisi_kuyruk::kuyrukDurumu(), &cevrimdisi_kuyruk::KuyrukDurumu::degisti, this,
          [this] { ciz(); });
  ciz();
}

// With three waiting and no send running, the chip reads "⏳ 3 işlem sırada", followed by " ·
// internet bekleniyor" when offline; during a send it reads "Eşitleniyor… (3)" whatever the
// connection. A count of zero leaves the old text in place, since that chip is hidden. With both
// counts at zero the whole row hides, but its connection stays and brings it back.
void KuyrukCipi::ciz() {
  const auto &d = cevrimdisi_kuyruk::kuyrukDurumu().deger();
  const auto n = d.bekleyen.size();
  const auto m = d.hatali.size();
  if (n > 0) {
    bekleyen_->setText(d.esitleniyor
                           ? QStringLiteral("Eşitleniyor… (%1)").arg(n)
                           : QStringLiteral("⏳ %1 işlem sırada").arg(n) +
                                 (d.cevrimici ? QString() : QStringLiteral(" · internet bekleniyor")));
  }
  bekleyen_->setVisible(n > 0);
  if (m > 0) hatali_->setText(QStringLiteral("⚠ %1 işlem gönderilemedi").arg(m));
  hatali_->setVisible(m > 0);
  setVisible(n > 0 || m > 0);
}

// Returns the dialog without waiting for it to close. The dialog is a child of the chip row, so it
// cannot outlive the row.
QDialog *KuyrukCipi::hatalilar() {
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("gonderilemeyenler"));
  d->setWindowTitle(QStringLiteral("Gönderilemeyen işlemler"));
  d->setFixedWidth(420);
  auto *dikey = new QVBoxLayout(d);
  auto *baslik = new QLabel(QStringLiteral("Gönderilemeyen işlemler"), d);
  renk::stilVer(baslik, QStringLiteral("font-weight:700;font-size:16px;"));
  dikey->addWidget(baslik);
  auto *aciklama = new QLabel(
      QStringLiteral("Sunucu bu işlemleri kabul etmedi; elle yeniden girin, sonra listeden silin."), d);
  aciklama->setObjectName(QStringLiteral("aciklama"));
  aciklama->setWordWrap(true);
  ogeler::rol(aciklama, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  dikey->addWidget(aciklama);
  dikey->addWidget(new HataliListesi(d));
  auto *kutu = new QDialogButtonBox(d);
  // The reject role makes the button raise `rejected`, which is connected to the dialog's
  // `reject`.
  kutu->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("kapat"));
  connect(kutu, &QDialogButtonBox::rejected, d, &QDialog::reject);
  dikey->addWidget(kutu);
  // The dialog is passed as an argument, not captured: a coroutine's frame copies its parameters,
  // while captures live in the lambda object, which is gone at the end of this statement.
  bilesenler::arkada([](QDialog *pencere) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(pencere); }(d),
                     this);
  return d;
}
