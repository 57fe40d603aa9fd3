// The getting-started steps of the summary page's flag
// ("baslangic_adimlari"): what the backend asks a new business to set up,
// whether each step is done, and where it is done. The flag
// (src/ortak/isletme_panel/baslarken) shows these and never reads an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace baslangic_adimlari {

struct Adim {
  QString ad;        // the text of a text or number
  QString aciklama;  // the same
  QString nerede;    // a panel page's web path, maybe with an anchor or query; else a web address
  bool tamam = false;
  bool istegeBagli = false;
};

// "baslangic_adimlari" {"tur", "k"}: the steps in order; null is none.
// Nothing when the answer is no list or one of its items is no map. A failure
// throws.
QCoro::Task<std::optional<QList<Adim>>> oku(QString tur, QString kod);

}  // namespace baslangic_adimlari
