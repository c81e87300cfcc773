#!/bin/sh
# Regenerates the IMA-ADPCM fixtures with sox (run from this folder). 4040
# samples are exactly 8 of sox's 505-sample blocks, so no block is padded.
# A near full-scale sweep gated by a square wave: sudden edges make the
# step index climb and fall fast.
set -e
sox -D -R -r 16000 -c 1 -n -r 16000 -c 1 -e ima-adpcm adpcm_mono.wav synth 4040s sine 100-7900 synth 4040s square amod 23 vol 0.98
sox -D -R -r 16000 -c 2 -n -r 16000 -c 2 -e ima-adpcm adpcm_stereo.wav synth 4040s sine 100-7900 synth 4040s square amod 31 vol 0.98
# Ogg Vorbis clips at the mixer's own rate, so the mix passes samples through.
sox -D -R -r 16000 -c 2 -n -r 16000 -c 2 tone_stereo.ogg synth 0.3 sine 440 sine 660 vol 0.5
sox -D -R -r 16000 -c 1 -n -r 16000 -c 1 tone_mono.ogg synth 0.2 sine 300-2000 vol 0.5
