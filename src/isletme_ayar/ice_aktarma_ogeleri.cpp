/*
 * Builds the widgets of the import box: a grid of column dropdowns, a short preview table and a
 * small button. The grid takes its selections from an Eslesme and reports a user's choice through
 * one callback; it does not store the matching itself, so the owner hands the new state back
 * through eslesmeAyarla. The preview keeps its items between updates, rewrites only texts that
 * differ and then works out every size in a single pass from remembered measurements. That pass
 * must come after the texts, and the remembered sizes hold only for the current font and style.
 */
#include "isletme_ayar/ice_aktarma_ogeleri.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"

namespace ice_aktarma {

EslesmeIzgarasi::EslesmeIzgarasi(const QStringList &basliklar, const Eslesme &eslesme,
                                 const QList<Alan> &alanlar, const QString &bosEtiket, Degisti degisti,
                                 bool tekrarYok, QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("eslesmeIzgarasi"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  izgara_ = new QGridLayout(this);
  izgara_->setContentsMargins(0, 0, 0, 0);
  izgara_->setHorizontalSpacing(16);
  izgara_->setVerticalSpacing(4);
  // One callback object serves every dropdown; each connection holds a share of it, so it lives as
  // long as the last of them.
  auto ortak = std::make_shared<Degisti>(std::move(degisti));
  for (int i = 0; i < basliklar.size(); ++i) {
    auto *h = new QWidget(this);
    auto *y = new QHBoxLayout(h);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    // Columns count from 0 but are shown from 1: an empty header at index 0 reads "Sütun 1".
    const QString baslik = basliklar[i].isEmpty() ? QStringLiteral("Sütun %1").arg(i + 1) : basliklar[i];
    auto *l = new QLabel(h);
    l->setObjectName(QStringLiteral("sutunBasligi"));
    ogeler::rol(l, ogeler::Rol::ikincil);
    l->setText(l->fontMetrics().elidedText(baslik, Qt::ElideRight, 160));
    l->setToolTip(baslik);
    l->setMaximumWidth(160);
    y->addWidget(l);
    auto *c = new QComboBox(h);
    c->setObjectName(QStringLiteral("sutun%1").arg(i));
    // Entry 0 carries an empty key, which the handler below turns into nullopt, meaning the column
    // has no field.
    c->addItem(bosEtiket, QString());
    for (const Alan &a : alanlar) c->addItem(a.etiket, a.anahtar);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // activated fires only for a user's choice, not for setCurrentIndex, so eslesmeAyarla can set
    // the dropdowns without calling back.
    connect(c, &QComboBox::activated, this, [ortak, c, i](int) {
      const QString a = c->currentData().toString();
      (*ortak)(i, a.isEmpty() ? std::nullopt : std::optional<QString>(a));
    });
    y->addWidget(c, 1);
    hucreler_.append(h);
    seciciler_.append(c);
  }
  // Must be set before eslesmeAyarla, which reads it to decide whether to disable taken fields.
  tekrarYok_ = tekrarYok;
  eslesmeAyarla(eslesme);
  // sutunlar_ starts at 0, so this first call does lay the cells out; resizeEvent later picks the
  // number that fits the width.
  yerlestir(1);
}

void EslesmeIzgarasi::eslesmeAyarla(const Eslesme &eslesme) {
  for (int i = 0; i < seciciler_.size(); ++i) {
    QComboBox *c = seciciler_[i];
    const auto secili = eslesme.alan(i);
    // findData gives -1 for a field the dropdown does not offer; such a column then shows the
    // no-field entry.
    const int yer = secili ? c->findData(*secili) : 0;
    c->setCurrentIndex(yer < 0 ? 0 : yer);
    if (!tekrarYok_) continue;
    if (auto *m = qobject_cast<QStandardItemModel *>(c->model()))
      for (int k = 1; k < c->count(); ++k) {
        const auto sutun = eslesme.sutunu(c->itemData(k).toString());
        // A field matched to column 2 is disabled in the other dropdowns but stays selectable in
        // column 2 itself. The loop starts at 1, so the no-field entry is never disabled.
        const bool secilir = !sutun || *sutun == i;
        if (m->item(k)->isEnabled() != secilir) m->item(k)->setEnabled(secilir);
      }
  }
}

void EslesmeIzgarasi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  yerlestir(e->size().width() >= 640 ? 2 : 1);
}

void EslesmeIzgarasi::yerlestir(int sutunlar) {
  // Resizes come often while a window is dragged; the layout is rebuilt only when the number of
  // cells per line changes.
  if (sutunlar == sutunlar_) return;
  sutunlar_ = sutunlar;
  for (QWidget *h : hucreler_) izgara_->removeWidget(h);
  // A QGridLayout keeps its column count after its widgets leave, so going from 2 to 1 would
  // otherwise leave an empty second column taking half the width.
  for (int k = 0; k < izgara_->columnCount(); ++k) izgara_->setColumnStretch(k, 0);
  // With two to a line, cell 3 goes to row 1, column 1; with one to a line, to row 3, column 0.
  for (int i = 0; i < hucreler_.size(); ++i) izgara_->addWidget(hucreler_[i], i / sutunlar, i % sutunlar);
  for (int k = 0; k < sutunlar; ++k) izgara_->setColumnStretch(k, 1);
}

namespace {

// The preview's header: its size hint is the largest of the section sizes
// the table measured (QHeaderView measures every section again after any
// change of a header text).
class IceAktarmaOnizlemeBasligi : public QHeaderView {
 public:
  // As QTableView makes its own header.
  explicit IceAktarmaOnizlemeBasligi(QWidget *ust) : QHeaderView(Qt::Horizontal, ust) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }
  // Opens the protected measurement of QHeaderView to the table, which remembers its results by
  // text.
  QSize icerikOlcusu(int bolum) const { return sectionSizeFromContents(bolum); }
  void ipucuAyarla(QSize ipucu) {
    if (ipucu == ipucu_) return;
    ipucu_ = ipucu;
    updateGeometry();
  }
  // A default QSize is invalid, so until a hint is set, or after it is reset, the header measures
  // itself.
  QSize sizeHint() const override { return ipucu_.isValid() ? ipucu_ : QHeaderView::sizeHint(); }

 private:
  QSize ipucu_;
};

// The preview sizes its columns and rows to their contents as
// ResizeToContents and resizeRowsToContents would, but measures each text
// once: Qt lays every cell's text out again on each change (a change of one
// dropdown over a 50,000-row file spent three quarters of its redraw there),
// here a text seen before takes its size from a table. The sizes are
// forgotten when the font or the style changes.
class IceAktarmaOnizlemesi : public QTableWidget {
 public:
  explicit IceAktarmaOnizlemesi(QWidget *ust) : QTableWidget(ust) {
    baslik_ = new IceAktarmaOnizlemeBasligi(this);
    setHorizontalHeader(baslik_);
  }

  void ayarla(const QStringList &basliklar, const QList<QStringList> &satirlar) {
    const int satir = std::min<int>(5, static_cast<int>(satirlar.size()));
    const int sutun = static_cast<int>(basliklar.size());
    if (rowCount() != satir) setRowCount(satir);
    if (columnCount() != sutun) setColumnCount(sutun);
    for (int c = 0; c < sutun; ++c) {
      if (QTableWidgetItem *o = horizontalHeaderItem(c)) {
        if (o->text() != basliklar[c]) o->setText(basliklar[c]);
      } else {
        setHorizontalHeaderItem(c, new QTableWidgetItem(basliklar[c]));
      }
    }
    for (int r = 0; r < satir; ++r)
      for (int c = 0; c < sutun; ++c) {
        // A row shorter than the headers shows empty cells at its end. The conditional yields a
        // temporary, which the reference keeps alive for the loop body.
        const QString &m = c < satirlar[r].size() ? satirlar[r][c] : QString();
        if (QTableWidgetItem *o = item(r, c)) {
          if (o->text() != m) o->setText(m);
        } else {
          setItem(r, c, new QTableWidgetItem(m));
        }
      }
    olc();
  }

 protected:
  bool event(QEvent *e) override {
    const bool sonuc = QTableWidget::event(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
      // Sizes are dropped even while olc() is polishing: it measures only afterwards and must not
      // find those of the old font.
      unut();
      // Polishing inside olc() changes the font before anything is measured.
      if (baslik_ && !olcuyor_) olc();
    }
    return sonuc;
  }

 private:
  // The column widths and row heights, the header's height and the table's
  // fixed height for what the table holds now.
  void olc() {
    // ensurePolished can deliver a font or style change to event(), which would call olc() again
    // from inside itself; the flag stops that.
    olcuyor_ = true;
    ensurePolished();
    baslik_->ensurePolished();
    olcuyor_ = false;
    // The first rows of one file after another: a bound keeps it small.
    if (hucreler_.size() > 2000) unut();
    QStyleOptionViewItem secenek;
    initViewItemOption(&secenek);
    QAbstractItemDelegate *temsilci = itemDelegate();
    const int izgara = showGrid() ? 1 : 0;
    auto hucre = [&](int r, int c) {
      QTableWidgetItem *o = item(r, c);
      if (!o) return QSize();
      const QString m = o->text();
      auto it = hucreler_.constFind(m);
      // The text alone is a sufficient key because the cells share one delegate and one option,
      // and ayarla gives items nothing but text.
      if (it == hucreler_.constEnd()) it = hucreler_.insert(m, temsilci->sizeHint(secenek, indexFromItem(o)));
      return *it;
    };
    QSize baslikIpucu(0, 0);
    const int enAz = baslik_->minimumSectionSize(), enCok = baslik_->maximumSectionSize();
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem *o = horizontalHeaderItem(c);
      const QString m = o ? o->text() : QString();
      auto it = basliklar_.constFind(m);
      if (it == basliklar_.constEnd()) it = basliklar_.insert(m, baslik_->icerikOlcusu(c));
      // Width and height grow separately: 40x20 and 30x24 give 40x24.
      baslikIpucu = baslikIpucu.expandedTo(*it);
      int genislik = 0;
      for (int r = 0; r < rowCount(); ++r) genislik = std::max(genislik, hucre(r, c).width());
      // With limits 30 and 500, a widest cell of 70 plus a grid line of 1 beats a header of 50 and
      // gives 71; a header of 900 is held to 500.
      genislik = std::clamp(std::max(genislik + izgara, std::clamp(it->width(), enAz, enCok)), enAz, enCok);
      if (baslik_->sectionSize(c) != genislik) baslik_->resizeSection(c, genislik);
    }
    baslik_->ipucuAyarla(columnCount() > 0 ? baslikIpucu : QSize());
    QHeaderView *dikey = verticalHeader();
    const int dikeyEnAz = dikey->minimumSectionSize(), dikeyEnCok = dikey->maximumSectionSize();
    int yukseklik = baslik_->sizeHint().height() + 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r) {
      int h = 0;
      for (int c = 0; c < columnCount(); ++c) h = std::max(h, hucre(r, c).height());
      // Remembered by row number, not by text. The vertical header is hidden but still sets a
      // lower bound for the row height.
      auto it = satirBasliklari_.constFind(r);
      if (it == satirBasliklari_.constEnd()) it = satirBasliklari_.insert(r, dikey->sectionSizeHint(r));
      h = std::clamp(std::max(h + izgara, *it), dikeyEnAz, dikeyEnCok);
      if (dikey->sectionSize(r) != h) dikey->resizeSection(r, h);
      yukseklik += h;
    }
    // Room for the horizontal scroll bar is counted whether or not it shows, so its appearance
    // does not cover the last row.
    if (horizontalScrollBar()) yukseklik += horizontalScrollBar()->sizeHint().height();
    // A header of 26, a frame of 2, five rows of 30 and a bar of 14 make 192, which is cut to 160
    // and scrolls.
    setFixedHeight(std::min(160, yukseklik));
  }

  void unut() {
    hucreler_.clear();
    basliklar_.clear();
    satirBasliklari_.clear();
  }

  IceAktarmaOnizlemeBasligi *baslik_ = nullptr;
  bool olcuyor_ = false;
  QHash<QString, QSize> hucreler_;
  QHash<QString, QSize> basliklar_;
  QHash<int, int> satirBasliklari_;
};

}  // namespace

QWidget *onizleme(const QStringList &basliklar, const QList<QStringList> &satirlar, QWidget *ust) {
  auto *t = new IceAktarmaOnizlemesi(ust);
  t->setObjectName(QStringLiteral("onizleme"));
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  // Wrapping enters the delegate's size hint, and changing it does not clear the remembered sizes,
  // so it is set before ayarla measures.
  t->setWordWrap(false);
  // The role also gives the headers (made with the table) their look.
  ogeler::rol(t, ogeler::Rol::onizlemeTablosu,
              QStringLiteral("QTableWidget{border-radius:4px;font-size:12px;}"));
  // Sized by the preview itself (IceAktarmaOnizlemesi::olc), not draggable.
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  t->ayarla(basliklar, satirlar);
  return t;
}

void onizlemeAyarla(QWidget *onizleme, const QStringList &basliklar, const QList<QStringList> &satirlar) {
  // The class has no Q_OBJECT, so dynamic_cast is what tells it apart from a plain QTableWidget;
  // null or another widget is left untouched.
  if (auto *t = dynamic_cast<IceAktarmaOnizlemesi *>(onizleme)) t->ayarla(basliklar, satirlar);
}

QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem, std::optional<ogeler::Rol> rol,
                        QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QStringLiteral("kucukDugme"));
  // Inside a dialog, Enter would otherwise press this button when it has the focus or comes first.
  b->setAutoDefault(false);
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(28);
  ogeler::rol(b, rol.value_or(ogeler::Rol::yumusakDugme),
              QStringLiteral("QPushButton{font-size:12px;padding:2px 8px;}"));
  // Read before the next line moves the action away. The button is also the connection's context,
  // so the action is released with it.
  b->setEnabled(static_cast<bool>(eylem));
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [e = std::move(eylem)] { e(); });
  return b;
}

}  // namespace ice_aktarma
