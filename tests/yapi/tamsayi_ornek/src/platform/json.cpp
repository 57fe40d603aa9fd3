// Cuts the fraction toward zero: 2.9 gives 2, -2.9 gives -2.
std::optional<qint64> tamKisim(double d) { return qint64(std::trunc(j.get<double>())); }
