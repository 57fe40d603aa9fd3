// A widget of any kind (a row, a card, a label) that runs an action when the
// left button is let go over it; a press that leaves it first does nothing.
// Only a widget with an action shows the pointing hand.
// The action is copied before it runs, since it may redraw and so delete the
// widget that holds it.
#pragma once
#include <QMouseEvent>
#include <functional>
#include <utility>

namespace bilesenler {

template <class Taban>
class Tiklanir : public Taban {
 public:
  template <class... Argumanlar>
  explicit Tiklanir(std::function<void()> tiklandi, Argumanlar &&...argumanlar)
      : Taban(std::forward<Argumanlar>(argumanlar)...) {
    tiklaninca(std::move(tiklandi));
  }
  // The action from now on; without one the widget takes no clicks.
  void tiklaninca(std::function<void()> tiklandi) {
    tiklandi_ = std::move(tiklandi);
    if (tiklandi_)
      this->setCursor(Qt::PointingHandCursor);
    else
      this->unsetCursor();
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override {
    if (olay->button() == Qt::LeftButton && tiklandi_ && this->rect().contains(olay->position().toPoint())) {
      const std::function<void()> f = tiklandi_;
      f();
      return;
    }
    Taban::mouseReleaseEvent(olay);
  }

 private:
  std::function<void()> tiklandi_;
};

}  // namespace bilesenler
