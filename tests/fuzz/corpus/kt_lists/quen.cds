S,Spontaneous
I,Imitated
D,Delayed imitation
C,Cued
U,Unintelligible
Q,Partly intelligible
G,Gloss uncertain
N,Not attempted
W,Whispered
O,Overlapping speech
B,Background noise
R,Repeated attempt
V,Self-corrected
E,Echolalic
X,Excluded from analysis
P,Problem
