// A plain area of the headquarters pages that runs an action when it is
// clicked (a row or a card header that opens its details); its children
// lay out as any widget's do.
#pragma once
#include <QMouseEvent>
#include <QWidget>
#include <functional>

class TiklanirAlan : public QWidget {
 public:
  explicit TiklanirAlan(std::function<void()> tiklandi, QWidget *ust = nullptr)
      : QWidget(ust), tiklandi_(std::move(tiklandi)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tiklandi_) tiklandi_();
  }

 private:
  std::function<void()> tiklandi_;
};

#include <QBoxLayout>

// Two sections side by side in equal columns from `enAz` logical pixels of
// width on, else the first above the second.
class IkiSutun : public QWidget {
 public:
  IkiSutun(QWidget *sol, QWidget *sag, int enAz, QWidget *ust = nullptr) : QWidget(ust), enAz_(enAz) {
    duzen_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(16);
    sol->setParent(this);
    sag->setParent(this);
    duzen_->addWidget(sol, 1, Qt::AlignTop);
    duzen_->addWidget(sag, 1, Qt::AlignTop);
  }
  bool yanYana() const { return duzen_->direction() == QBoxLayout::LeftToRight; }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QWidget::resizeEvent(e);
    const auto yon = width() >= enAz_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (yon != duzen_->direction()) duzen_->setDirection(yon);
  }

 private:
  int enAz_;
  QBoxLayout *duzen_ = nullptr;
};

#include <QGridLayout>
#include <QList>

// Children in rows of equal columns: `genis` a row from `enAz` logical
// pixels of width on, else `dar`.
class SutunluIzgara : public QWidget {
 public:
  SutunluIzgara(const QList<QWidget *> &cocuklar, int genis, int dar, int enAz, int yatay, int dikey,
                QWidget *ust = nullptr)
      : QWidget(ust), cocuklar_(cocuklar), genis_(genis), dar_(dar), enAz_(enAz) {
    izgara_ = new QGridLayout(this);
    izgara_->setContentsMargins(0, 0, 0, 0);
    izgara_->setHorizontalSpacing(yatay);
    izgara_->setVerticalSpacing(dikey);
    for (QWidget *c : cocuklar_) {
      c->setParent(this);
      c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    yerlestir(dar_);
  }
  int sutun() const { return sutun_; }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QWidget::resizeEvent(e);
    const int s = width() >= enAz_ ? genis_ : dar_;
    if (s != sutun_) yerlestir(s);
  }

 private:
  void yerlestir(int s) {
    sutun_ = s;
    for (QWidget *c : cocuklar_) izgara_->removeWidget(c);
    for (int i = 0; i < 8; ++i) izgara_->setColumnStretch(i, i < s ? 1 : 0);
    for (int i = 0; i < cocuklar_.size(); ++i) izgara_->addWidget(cocuklar_[i], i / s, i % s);
  }
  QList<QWidget *> cocuklar_;
  int genis_, dar_, enAz_;
  int sutun_ = 0;
  QGridLayout *izgara_ = nullptr;
};

#include <QFrame>

#include "ortak/ogeler/rol.h"

// Names a card of ayar_ortak::kart, keeping its rounded corners.
inline void kartAdi(QFrame *kart, const QString &ad) {
  kart->setObjectName(ad);
  ogeler::rol(kart, ogeler::Rol::kart,
              QStringLiteral("QFrame[objectName=\"%1\"]{border-radius:12px;}").arg(ad));
}
