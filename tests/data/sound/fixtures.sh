#!/bin/sh
# Regenerates the IMA-ADPCM fixtures with sox (run from this folder). 4040
# samples are exactly 8 of sox's 505-sample blocks, so no block is padded.
# A near full-scale sweep gated by a square wave: sudden edges make the
# step index climb and fall fast.
set -e
sox -r 16000 -c 1 -n -r 16000 -c 1 -e ima-adpcm adpcm_mono.wav synth 4040s sine 100-7900 synth 4040s square amod 23 vol 0.98
sox -r 16000 -c 2 -n -r 16000 -c 2 -e ima-adpcm adpcm_stereo.wav synth 4040s sine 100-7900 synth 4040s square amod 31 vol 0.98
