#!/usr/bin/perl
# Writes one of the game's music loops as a General MIDI file.
#
# Usage: compose.pl map|level OUT.mid
#
# The piece is written three times over, then one bar of silence. make-sounds.sh renders it and keeps only the middle
# time through: by then the reverb and the ringing notes of the time before are in it, so its end flows into its start.
# Every note starts on a whole millisecond and the piece lasts a whole number of 64-sample blocks at 32 kHz, so the
# renderer treats each time through alike. Melodies come from a fixed seed: the same file every run.
use strict;
use warnings;

my ($name, $out) = @ARGV;
die "usage: compose.pl map|level OUT.mid\n" unless $name && $out;

my $TPQ = 480;    # ticks a beat

# Chords are pitch classes; the first is the root.
my %CHORD = (
  F => [5, 9, 0], Dm => [2, 5, 9], Bb => [10, 2, 5], C => [0, 4, 7], Gm => [7, 10, 2], Am => [9, 0, 4],
  G => [7, 11, 2], Em => [4, 7, 11], Fmaj7 => [5, 9, 0, 4], Cmaj7 => [0, 4, 7, 11],
);

my %PIECE = (
  # The map: unhurried, a music box over harp and a warm pad.
  map => {
    tempo => 80, seed => 7,
    chords => [qw(F Am Bb F Dm Am Bb C Dm Bb Gm C)],
    scale => [5, 7, 9, 0, 2],    # F major pentatonic
    melody_bars => [0, 1, 2, 3, 6, 7, 8, 9],
    parts => {
      pad => {channel => 0, program => 89, volume => 60, velocity => 40},
      bass => {channel => 1, program => 32, volume => 70, velocity => 50},
      arp => {channel => 2, program => 46, volume => 70, velocity => 42},
      melody => {channel => 3, program => 10, volume => 78, velocity => 56, low => 67, high => 86},
    },
  },
  # A level: a little brighter and busier, marimba and vibraphone, still soft enough to think over.
  level => {
    tempo => 100, seed => 11,
    chords => [qw(Am F C G Am F G Em F G Cmaj7 G)],
    scale => [0, 2, 4, 7, 9],    # C major pentatonic
    melody_bars => [0, 1, 2, 3, 4, 5, 8, 9, 10],
    parts => {
      pad => {channel => 0, program => 88, volume => 52, velocity => 36},
      bass => {channel => 1, program => 32, volume => 70, velocity => 52},
      arp => {channel => 2, program => 12, volume => 66, velocity => 44},
      melody => {channel => 3, program => 11, volume => 74, velocity => 54, low => 64, high => 84},
    },
  },
);

my $piece = $PIECE{$name} or die "compose.pl: no piece \"$name\"\n";
my $seed = $piece->{seed};
sub Random {    # 0 <= result < $n, the same sequence on every machine
  my ($n) = @_;
  $seed = ($seed * 1103515245 + 12345) % 2147483648;
  return int($seed / 65536) % $n;
}

# Places pitch classes in one octave starting at $low, for close voicings that move little from chord to chord.
sub Voice {
  my ($low, @classes) = @_;
  return map { my $n = $low + (($_ - $low) % 12); $n } @classes;
}

my @notes;    # [start tick, length in ticks, channel, key, velocity] for one time through
sub Note { push @notes, [map { int($_ + 0.5) } @_] }

my $bar = 4 * $TPQ;
my @chords = @{$piece->{chords}};
my %melody_bar = map { $_ => 1 } @{$piece->{melody_bars}};
my $parts = $piece->{parts};
my $previous = int(($parts->{melody}{low} + $parts->{melody}{high}) / 2);

for my $i (0 .. $#chords) {
  my $start = $i * $bar;
  my @chord = @{$CHORD{$chords[$i]}};
  my $pad = $parts->{pad};
  Note($start, $bar, $pad->{channel}, $_, $pad->{velocity}) for Voice(55, @chord);

  my $bass = $parts->{bass};
  my $root = 36 + (($chord[0] - 36) % 12);
  Note($start, 1.5 * $TPQ, $bass->{channel}, $root, $bass->{velocity});
  Note($start + 2 * $TPQ, 1.5 * $TPQ, $bass->{channel}, 36 + (($chord[2] - 36) % 12), $bass->{velocity} - 8);

  # A broken chord in eighths, rising then falling, the last eighth left open to breathe.
  my $arp = $parts->{arp};
  my @tones = sort { $a <=> $b } Voice(60, @chord);
  my @shape = (@tones, $tones[0] + 12, reverse @tones[1 .. $#tones]);
  for my $step (0 .. 6) {
    my $key = $shape[$step % @shape];
    Note($start + $step * $TPQ / 2, $TPQ, $arp->{channel}, $key, $arp->{velocity} - ($step % 2) * 8);
  }

  next unless $melody_bar{$i};
  my $melody = $parts->{melody};
  my @cells = ([[0, 1.5], [1.5, 0.5], [2, 2]], [[0, 1], [1, 1], [2, 1.5]], [[0, 3]], [[0.5, 1], [2, 1], [3, 1]]);
  my $phrase_end = !$melody_bar{$i + 1};
  my @rhythm = $phrase_end ? ([0, 1], [1, 3]) : @{$cells[Random(scalar @cells)]};
  my @scale;
  for my $key ($melody->{low} .. $melody->{high}) {
    push @scale, $key if grep { $key % 12 == $_ } @{$piece->{scale}};
  }
  for my $n (0 .. $#rhythm) {
    my ($beat, $length) = @{$rhythm[$n]};
    my $key;
    if ($n == 0 || $n == $#rhythm && $phrase_end) {
      # Strong beats land on the nearest chord tone.
      my @candidates = grep { my $k = $_; grep { $k % 12 == $_ } @chord } @scale;
      ($key) = sort { abs($a - $previous) <=> abs($b - $previous) } @candidates;
    } else {
      my ($at) = grep { $scale[$_] >= $previous } 0 .. $#scale;
      $at //= $#scale;
      my $move = (-2, -1, -1, 1, 1, 2)[Random(6)];
      $at = $at + $move;
      $at = 1 if $at < 0;
      $at = $#scale - 1 if $at > $#scale;
      $key = $scale[$at];
    }
    Note($start + $beat * $TPQ, $length * $TPQ, $melody->{channel}, $key, $melody->{velocity} - Random(6));
    $previous = $key;
  }
}

my $period = @chords * $bar;
my @events;    # [tick, order, bytes]; note-offs sort before note-ons on one tick
for my $time (0 .. 2) {
  for my $note (@notes) {
    my ($start, $length, $channel, $key, $velocity) = @$note;
    my $on = $start + $time * $period;
    push @events, [$on, 1, pack('C3', 0x90 | $channel, $key, $velocity)];
    push @events, [$on + $length, 0, pack('C3', 0x80 | $channel, $key, 0)];
  }
}
@events = sort { $a->[0] <=> $b->[0] || $a->[1] <=> $b->[1] } @events;

sub Length {    # MIDI variable-length quantity
  my ($value) = @_;
  my $bytes = chr($value & 0x7f);
  while ($value >>= 7) { $bytes = chr(0x80 | ($value & 0x7f)) . $bytes }
  return $bytes;
}

my $track = '';
my $microseconds = int(60_000_000 / $piece->{tempo});
$track .= Length(0) . pack('C3', 0xff, 0x51, 3) . substr(pack('N', $microseconds), 1);
for my $part (map { $parts->{$_} } sort keys %$parts) {
  my $channel = $part->{channel};
  $track .= Length(0) . pack('C2', 0xc0 | $channel, $part->{program});
  $track .= Length(0) . pack('C3', 0xb0 | $channel, 7, $part->{volume});
  $track .= Length(0) . pack('C3', 0xb0 | $channel, 91, 70);    # reverb send
  $track .= Length(0) . pack('C3', 0xb0 | $channel, 93, 0);     # no chorus: its sweep would not repeat with the loop
}
my $now = 0;
for my $event (@events) {
  $track .= Length($event->[0] - $now) . $event->[2];
  $now = $event->[0];
}
$track .= Length(3 * $period + $bar - $now) . pack('C3', 0xff, 0x2f, 0);

open(my $file, '>:raw', $out) or die "compose.pl: cannot write $out: $!\n";
print $file 'MThd', pack('Nnnn', 6, 0, 1, $TPQ);
print $file 'MTrk', pack('N', length $track), $track;
close($file);
printf "%.3f\n", $period / $TPQ * 60 / $piece->{tempo};
