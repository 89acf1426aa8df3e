#pragma once
// Part programs for the end-to-end tests and the performance measurement, generated in the
// replacement host's part program format.

#include <QByteArray>

namespace vantrel::e2e {

// A program of `commands` commands that mixes what a real run executes: comments, single
// dimensions, group dimensions (two axes), position dimensions (two axes and the position
// value), a tolerance frame and trace fields. No run-control commands (statistics, "QDAS").
QByteArray MixedProgram(int commands);

// A program of one statistics command switching capture on, followed by `dimensions` single
// dimensions: the statistics command's "STATUS2: ON" shows that events reach the converter.
QByteArray DimensionProgram(int dimensions);

}  // namespace vantrel::e2e
