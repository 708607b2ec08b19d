ni¤o,ni¤o
bird,b3d
ajo,axo
